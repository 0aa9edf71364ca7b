#pragma once

#include "engine/node.h"
#include "engine/types.h"

// What the board's furniture is made of, in both designs.
namespace game::layout {

// Fonts.
inline constexpr const char* kLevelFont = "fonts/Eurostile Bold.ttf";  // level, set letter, score
inline constexpr const char* kClockFont = "Arial";                     // a system font
inline constexpr const char* kClassicQuestionFont = "fonts/FranklinGothic-Medium.ttf";
inline constexpr const char* kNewQuestionFont = "fonts/FranklinGothic-Book.ttf";

inline constexpr const char* kClassicEndFont = "fonts/Eurostile Bold.ttf";
inline constexpr const char* kNewEndFont = "fonts/FranklinGothic-Medium.ttf";

inline constexpr float kLevelFontSize = 14;
inline constexpr float kClassicScoreSize = 11;
inline constexpr float kNewScoreSize = 24;
inline constexpr float kClockFontSize = 11;
inline constexpr float kQuestionFontSize = 14;

inline const engine::Color3B kLevelColour{178, 90, 22};
inline const engine::Color3B kWhite{255, 255, 255};
inline const engine::Color3B kBlack{0, 0, 0};
// Both panels darken the board while they are shown.
inline const engine::Color4B kPanelColour{0, 0, 0, 100};

// Pictures loaded by file name.
inline constexpr const char* kClassicBackground = "bg_fon.png";
inline constexpr const char* kClassicGrid = "setka.png";
inline constexpr const char* kNewGrid = "setkaN.png";

// Frames of the button sheet; those with a Russian variant take "_ru".
inline constexpr const char* kHeader = "header.png";
inline constexpr const char* kFooter = "footer.png";
inline constexpr const char* kUndo = "undo.png";
inline constexpr const char* kUndoDisabled = "undo_del.png";
inline constexpr const char* kReset = "reset.png";
inline constexpr const char* kMenu = "menu.png";
inline constexpr const char* kLoad = "load.png";
inline constexpr const char* kLevelEnd = "levend.png";
inline constexpr const char* kResetPanelPicture = "breset.png";
inline constexpr const char* kResetNo = "reset_no.png";
inline constexpr const char* kResetYes = "reset_yes.png";
// Shown on the end panel after a set's last level.
inline constexpr const char* kCup = "cup.png";

inline constexpr const char* kQuestionEnglish = "Start level again?";
inline constexpr const char* kQuestionRussian = "Начать с начала?";

// Z-orders on the board.
inline constexpr int kBackgroundZ = 0;
inline constexpr int kGridZ = 1;
inline constexpr int kFurnitureZ = 2;  // header, footer, labels
inline constexpr int kButtonsZ = 5;
inline constexpr int kPanelZ = 6;

// Puts `child` (when there is one) at `at` in `parent`.
template <class T>
T* placeChild(engine::Node& parent, T* child, const engine::Vec2& at, int z) {
    if (child == nullptr) return nullptr;
    child->setPosition(at);
    parent.addChild(child, z);
    return child;
}

}  // namespace game::layout
