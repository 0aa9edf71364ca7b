/*
 * Turns property-list text into a pugixml document; load_buffer copies its input, so `text` need
 * not outlive the call.
 */
#include "engine/xml_read.h"

namespace engine {

bool parseXml(pugi::xml_document& doc, const std::string& text) {
    constexpr unsigned kOptions =
        (pugi::parse_default | pugi::parse_ws_pcdata_single) & ~pugi::parse_doctype & ~pugi::parse_eol;
    return static_cast<bool>(doc.load_buffer(text.data(), text.size(), kOptions));
}

}  // namespace engine
