#pragma once

#include <functional>

#include "common/pictures.h"
#include "engine/director.h"
#include "engine/events.h"
#include "engine/menu.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "screens/title_layout.h"

// The steps that the title screens of both designs take alike.
namespace game::title {

inline constexpr float kSlideSeconds = 0.2f;  // buttons slide in and out
inline constexpr float kPanelSeconds = 0.4f;  // panels and the help picture

// What a title screen reads from the settings store while it is built.
struct StoredChoices {
    int levelSet;  // "Status"
    int soundOff;  // "Sound": 0 = effects on
};
StoredChoices readStoredChoices();

// The two buttons of each level set, the selected and the plain one, which
// stand at one place.
struct SetButtons {
    engine::Node* beginnerSel;
    engine::Node* beginner;
    engine::Node* expertSel;
    engine::Node* expert;
    engine::Node* masterSel;
    engine::Node* master;
};

// Shows the selected button of `levelSet` and the plain buttons of the two
// other sets; a value outside 0..2 shows every set plain.
void showLevelSet(const SetButtons& buttons, int levelSet);
// A set button's own work: shows the choice, writes "Status" and flushes.
void chooseLevelSet(const SetButtons& buttons, int levelSet);

// The sound button and its "off" twin at the same place.
struct SoundButtons {
    engine::Node* on;
    engine::Node* off;
};

// Shows the pair for a stored "Sound" (any non-zero value is off); answers
// whether effects play.
bool showSound(const SoundButtons& buttons, int soundOff);
// The sound button's own work: turns `soundOff` into 0 or 1, shows the pair,
// writes "Sound" and flushes; answers whether effects now play.
bool toggleSound(const SoundButtons& buttons, int& soundOff);

// The design button's swap of the button sheets. It acts only when
// "isNewDesign" reads exactly `actsOn`, so each design's button has its own
// test of the key.
struct DesignSwitch {
    int actsOn;
    const char* unloadSheet;
    const char* loadSheet;
    int stores;
};
inline constexpr DesignSwitch kToNewDesign{0, kButtonSheet, kButtonSheetNew, 1};
inline constexpr DesignSwitch kToClassicDesign{1, kButtonSheetNew, kButtonSheet, 0};
// Builds the other design's title with `buildOther`, after the swap when it
// acts, since that title takes its frames from its own sheet. The key is
// written (and flushed) only once the title is built: one that cannot be
// built puts the sheet back, so that the title still shown, and every later
// start, keep the design they had. Answers the title built, or nothing.
engine::Node* swapDesign(const DesignSwitch& change, const std::function<engine::Node*()>& buildOther);

// The store page of the maker's other games, in the system browser; the
// answer of the browser is not looked at.
void openStorePage();

// The five effects of the game, so that the first press plays at once.
void preloadEffects();

// A key listener that lives and dies with `screen`.
void listenForKeys(engine::Node* screen, std::function<void(engine::KeyCode, engine::Event*)> onReleased);
// The Back key (also Escape) ends the application; other keys do nothing.
void endOnBackKey(engine::KeyCode key);

// Moves `node` to `x` in `seconds`, keeping its current y.
void slideToX(engine::Node* node, float x, float seconds);
// Play and Option leave to the left, Store and Look to the right, each by
// its own width.
void slideColumnOut(const Column& column, const engine::Size& window);
// The four come back to the middle of the window.
void slideColumnHome(const Column& column, const engine::Size& window);

// What both title screens hold: the window, the sound flag, the banner and
// the logo, the buttons they share and the settings they read. Every node
// is a child of the screen; the members only point.
struct TitleParts {
    Column column() const { return {itemPlay, itemOption, itemStore, itemLook}; }
    SetButtons setButtons() const {
        return {itemBeginnerSel, itemBeginner, itemExpertSel, itemExpert, itemMasterSel, itemMaster};
    }
    SoundButtons soundButtons() const { return {itemSound, itemSoundOff}; }
    // The press feedback, heard only while effects play.
    void click() const;

    engine::Size screenSize;
    bool isSound = false;
    engine::Sprite* banner = nullptr;
    engine::Sprite* logo = nullptr;
    engine::MenuItemSprite* itemPlay = nullptr;
    engine::MenuItemSprite* itemMenu = nullptr;
    engine::MenuItemSprite* itemOption = nullptr;
    engine::MenuItemSprite* itemStore = nullptr;
    engine::MenuItemSprite* itemLook = nullptr;
    engine::MenuItemSprite* itemBeginnerSel = nullptr;
    engine::MenuItemSprite* itemBeginner = nullptr;
    engine::MenuItemSprite* itemExpertSel = nullptr;
    engine::MenuItemSprite* itemExpert = nullptr;
    engine::MenuItemSprite* itemMasterSel = nullptr;
    engine::MenuItemSprite* itemMaster = nullptr;
    engine::MenuItemSprite* itemSound = nullptr;
    engine::MenuItemSprite* itemSoundOff = nullptr;
    engine::MenuItemSprite* itemHelp = nullptr;
    int levelSet = 0;  // "Status" when built; picks the set shown selected then
    int soundOff = 0;  // "Sound", kept in step with the sound button
};

}  // namespace game::title
