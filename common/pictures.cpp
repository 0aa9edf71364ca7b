/*
 * Builds picture and frame names from a language, a colour code and a direction letter; the
 * functions only join strings and do not check that the picture exists.
 */
#include "common/pictures.h"

#include "common/settings_keys.h"
#include "engine/settings_store.h"

namespace game {

bool isRussian(const engine::SettingsStore& store) { return store.getStringForKey(keys::kLanguage) == keys::kRussian; }

// "play.png" becomes "play_ru.png"; a name that does not end in ".png" comes back unchanged.
std::string russianPicture(const std::string& name) {
    const std::string ext = ".png";
    if (name.size() >= ext.size() && name.compare(name.size() - ext.size(), ext.size(), ext) == 0) {
        return name.substr(0, name.size() - ext.size()) + "_ru" + ext;
    }
    return name;
}

std::string localizedPicture(const std::string& name, bool russian) { return russian ? russianPicture(name) : name; }

namespace {
// Indexed by colour code minus 1, so the order must follow BlockColor: code 2 gives
// "blok_orang.png".
const char* const kColourNames[] = {"red", "orang", "purple", "green", "blue", "brown", "black"};
}

std::string blockFrame(int color) {
    if (color < 1 || color > 7) return "";
    return std::string("blok_") + kColourNames[color - 1] + ".png";
}

std::string arrowFrame(int color, const std::string& letter) {
    if (color < 1 || color > 7) return "";
    return std::string("blok_") + kColourNames[color - 1] + letter + ".png";
}

}  // namespace game
