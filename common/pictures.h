#pragma once

#include <string>

namespace engine {
class SettingsStore;
}

namespace game {

// True when "Language" is exactly "RUSSIAN"; anything else is English.
bool isRussian(const engine::SettingsStore& store);

// The Russian variant of a text picture: "_ru" before ".png".
std::string russianPicture(const std::string& name);
// `name`, or its Russian variant when `russian`.
std::string localizedPicture(const std::string& name, bool russian);

// Block colours 1..7 and their frames.
enum BlockColor : int { kRed = 1, kOrange, kPurple, kGreen, kBlue, kBrown, kBlack };
// The plain frame of a colour ("blok_red.png"); empty outside 1..7.
std::string blockFrame(int color);
// The arrow frame: the plain name with the direction letter before ".png".
std::string arrowFrame(int color, const std::string& letter);

// The sheets.
inline constexpr const char* kBlockSheet = "block.plist";
inline constexpr const char* kButtonSheet = "button.plist";
inline constexpr const char* kButtonSheetNew = "buttonN.plist";

}  // namespace game
