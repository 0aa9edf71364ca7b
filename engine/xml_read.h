#pragma once

#include <pugixml.hpp>

#include <string>

namespace engine {

// Parses the text of a property list. Nothing beyond XML's own entities is
// expanded (pugixml never loads external entities, and the DOCTYPE is
// skipped), and text comes back exactly as it stands: line ends are not
// rewritten and an element holding only white space keeps it.
bool parseXml(pugi::xml_document& doc, const std::string& text);

}  // namespace engine
