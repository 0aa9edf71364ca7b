#pragma once

#include <cstdint>
#include <string>

#include "engine/label.h"
#include "engine/menu.h"
#include "engine/node.h"
#include "engine/sprite.h"

namespace game {

struct LevelSetInfo;

// What the two designs of the level-selection screen share: the fields,
// the building steps that both run, and every action. `Base` is the
// engine layer the design derives from (a plain layer or a colour layer).
// A design class runs the building steps in its `init` with its own places
// and pictures, and names the board and the screen its actions create.
//
// Every node field is a plain pointer to a child of the screen or of one of
// its layers: the scene graph owns them for the screen's lifetime. A field
// stays null when its picture or font is missing.
template <class Base>
class LevelSelectScreen : public Base {
public:
    // Menu callbacks; only goLevel looks at the pressed item (its tag is
    // the level number).
    void goBack(engine::Ref* sender);
    void goResetAll(engine::Ref* sender);
    void goLeft(engine::Ref* sender);
    void goRing(engine::Ref* sender);
    void goLevel(engine::Ref* sender);
    void goResetNo(engine::Ref* sender);
    void goResetYes(engine::Ref* sender);
    // The 0.8 s tick: the only place where a tapped level is acted on.
    void LevClickTM(float elapsed);

    // Hides the ad banner once the screen has come in.
    void onEnterTransitionDidFinish() override;

    // Tags of the screen's direct children.
    static constexpr int kTopMenuTag = 103;
    static constexpr int kPagesLayerTag = 106;
    static constexpr int kResetPanelTag = 108;
    static constexpr int kPages = 4;
    static constexpr int kLevelsPerPage = 20;
    static constexpr float kTickSeconds = 0.8f;
    static constexpr float kPanelSeconds = 0.4f;

    engine::Size screenSize;
    engine::LayerColor* pagesLayer = nullptr;
    engine::LayerColor* resetPanel = nullptr;
    engine::Menu* levelsMenu = nullptr;
    engine::MenuItemSprite* itemBack = nullptr;
    engine::MenuItemSprite* itemReset = nullptr;
    engine::MenuItemSprite* itemNo = nullptr;
    engine::MenuItemSprite* itemYes = nullptr;
    engine::MenuItemSprite* itemLeft = nullptr;
    engine::MenuItemSprite* itemRight = nullptr;
    engine::Menu* topMenu = nullptr;
    bool isSound = false;
    bool levelClicked = false;
    bool panelShown = false;
    bool resetAllMode = false;
    // Set once the screen has asked for another one (a board pushed, the
    // pop back to the title, the replace after a reset of the whole set):
    // it is never shown again, and further presses and ticks in the frames
    // before the change would act a second time.
    bool leaving = false;
    engine::Sprite* pagePictures[kPages] = {};
    engine::Label* questionLabel = nullptr;
    engine::Label* totalLabel = nullptr;
    int soundOff = 0;
    int levelSet = 0;
    int pageIndex = 0;
    int selectedLevel = 0;
    int clickedLevel = 0;
    // The level the restart prompt asks about; a tap on another level while
    // the prompt is up changes `clickedLevel`, not this.
    int promptedLevel = 0;
    float blockSize = 0.0f;
    // The reset-all question the panel was built with; the restart prompt
    // puts its own question over it.
    std::string resetQuestion;

protected:
    // The board a chosen level opens and the screen a reset of the whole set
    // rebuilds, in this design; nothing when they cannot be made.
    virtual engine::Node* createBoard() const = 0;
    virtual engine::Node* createFreshScreen() const = 0;

    // Building steps, in the order the designs run them.
    // The window, "Status", "Sound" and the block size.
    void readSettings();
    // The four top items with their pictures in the menu at (0, 0); the
    // design places them afterwards.
    void addTopMenu(bool russian);
    // The set's score total at the height of the back button.
    void addTotalLabel(bool russian, const engine::Color3B& colour);
    // The strip of four pages and the empty menu of level buttons.
    void addPagesLayer(std::uint8_t opacity);
    void addPagePictures(const char* const (&frames)[kPages], float y);
    // The level buttons, two columns of ten a page: `left` is the left edge
    // of the left column on page 0 and `top` the height above the first row.
    void addLevelButtons(float left, float top);
    void addResetPanel(const std::string& question, bool russian);
    void startTick();

    // Levels of the screen's set: 80 for a set the game does not know.
    int levelsPerSet() const;
    // The height of a level button's picture.
    static float levelButtonHeight();

private:
    void addLevelButton(int level, const LevelSetInfo* set, float left, float top);
    void slidePanel(float x);
    // Pushes a new board of the design, moving in from the left.
    bool pushBoard();
    void restartLevel();
    void resetWholeSet();
};

}  // namespace game
