/*
 * Runs the level selection screen on top of either of two base layers. The building steps depend
 * on each other: readSettings() supplies the set, window size and block width that the others
 * compute with, addTopMenu() comes before addTotalLabel(), and addPagesLayer() before anything
 * that is put on the pages. A tap on a level is only noted by goLevel(); the scheduled
 * LevClickTM() acts on it and opens the board or slides in the question panel. Two questions share
 * that panel, and resetAllMode tells goResetYes() which one was asked. While leaving is set, the
 * handlers and the tick do nothing.
 */
#include "screens/level_select_screen.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "app/ad_bridge.h"
#include "common/level_sets.h"
#include "common/pictures.h"
#include "common/settings_keys.h"
#include "common/sounds.h"
#include "engine/actions.h"
#include "common/navigation.h"
#include "engine/director.h"
#include "engine/settings_store.h"
#include "screens/level_select_texts.h"
#include "screens/safe_nodes.h"

namespace game {

namespace {

constexpr const char* kNumberFont = "fonts/FranklinGothic-Book.ttf";
constexpr const char* kTextFont = "fonts/FranklinGothic-Medium.ttf";
constexpr const char* kLevelButtonFrame = "lev_button.png";
const engine::Color3B kTextBlack(0, 0, 0);

// Writes 0 to the six statistics keys of a level, in the order the board
// lists them: the time digits, the score, then the completion flag.
void clearLevelStats(engine::SettingsStore& store, const LevelSetInfo& set, int level) {
    // Nothing is flushed here. The callers do it, so clearing a whole set costs one flush instead
    // of one per level.
    const LevelKeys k = levelKeys(set, level);
    for (const std::string* key : {&k.secUnits, &k.secTens, &k.minUnits, &k.minTens, &k.score, &k.finished}) {
        store.setIntegerForKey(*key, 0);
    }
}

// Stored scores and totals may hold any int: sums and differences of them
// stay in range.
int clampToInt(long long value) { return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX)); }

}  // namespace

// --- building -------------------------------------------------------------

template <class Base>
int LevelSelectScreen<Base>::levelsPerSet() const {
    // A stored set number that the game does not know still gets full pages of buttons, without
    // statistics.
    const LevelSetInfo* set = levelSetInfo(levelSet);
    return set ? set->levelCount : kPages * kLevelsPerPage;
}

template <class Base>
float LevelSelectScreen<Base>::levelButtonHeight() {
    // The sprite exists only to be measured; the RefPtr lets go of it on return.
    engine::RefPtr<engine::Sprite> button(engine::Sprite::createWithSpriteFrameName(kLevelButtonFrame));
    return nodes::sizeOf(button.get()).height;
}

template <class Base>
void LevelSelectScreen<Base>::readSettings() {
    const engine::SettingsStore& store = *engine::SettingsStore::getInstance();
    screenSize = engine::Director::getInstance()->getWinSize();
    levelSet = store.getIntegerForKey(keys::kStatus);
    soundOff = store.getIntegerForKey(keys::kSound);
    isSound = soundOff == 0;
    // Measured only; the sprite is never shown.
    engine::RefPtr<engine::Sprite> block(engine::Sprite::createWithSpriteFrameName(blockFrame(kBlue)));
    // The block width is the unit for gaps and offsets on this screen, so the layout scales with
    // the artwork.
    blockSize = nodes::sizeOf(block.get()).width;
}

template <class Base>
void LevelSelectScreen<Base>::addTopMenu(bool russian) {
    itemBack = nodes::frameItem(localizedPicture("back.png", russian), [this](engine::Ref* s) { goBack(s); });
    itemReset = nodes::frameItem(localizedPicture("reset.png", russian), [this](engine::Ref* s) { goResetAll(s); });
    itemLeft = nodes::frameItem("arrow_left.png", [this](engine::Ref* s) { goLeft(s); });
    itemRight = nodes::frameItem("arrow_ring.png", [this](engine::Ref* s) { goRing(s); });
    topMenu = engine::Menu::create(itemBack, itemReset, itemLeft, itemRight);
    nodes::place(topMenu, 0, 0);
    this->addChild(topMenu, 3, kTopMenuTag);
}

template <class Base>
void LevelSelectScreen<Base>::addTotalLabel(bool russian, const engine::Color3B& colour) {
    const LevelSetInfo* set = levelSetInfo(levelSet);
    // Summed from the scores of this set's levels, not from the running total, which covers every
    // set. The wide type matters: two scores of 2000000000 add up to 4000000000, which
    // clampToInt() then shows as 2147483647.
    long long sum = 0;
    if (set) {
        const engine::SettingsStore& store = *engine::SettingsStore::getInstance();
        for (int n = 1; n <= set->levelCount; ++n) sum += store.getIntegerForKey(levelKeys(*set, n).score);
    }
    totalLabel = nodes::textLabel("Total", kTextFont, 14, colour);
    if (totalLabel == nullptr) return;
    // Takes its height from the Back button, so that button must already exist and stand in its
    // final place.
    nodes::place(totalLabel, screenSize.width / 2, nodes::yOf(itemBack));
    // Without a heading for the set, the label keeps the plain text it was created with.
    if (const char* heading = totalHeading(levelSet, russian)) {
        totalLabel->setString(heading + std::to_string(clampToInt(sum)));
    }
    totalLabel->setAlignment(engine::TextHAlignment::Center);
    this->addChild(totalLabel, 3);
}

template <class Base>
void LevelSelectScreen<Base>::addPagesLayer(std::uint8_t opacity) {
    // One layer holds the pages side by side, and turning a page shifts the whole layer by one
    // window width.
    pagesLayer = engine::LayerColor::create(engine::Color4B(0, 0, 0, opacity), kPages * screenSize.width,
                                            screenSize.height);
    // The layer is black; if its colour cascaded, it would be multiplied into the children and
    // blacken them.
    pagesLayer->setCascadeColorEnabled(false);
    nodes::place(pagesLayer, 0, 0);
    this->addChild(pagesLayer, 1, kPagesLayerTag);
    levelsMenu = engine::Menu::create();
    // An empty menu at the layer's origin, so a button in it and a label placed directly on the
    // layer can use the same coordinates.
    nodes::place(levelsMenu, 0, 0);
    pagesLayer->addChild(levelsMenu);
}

template <class Base>
void LevelSelectScreen<Base>::addPagePictures(const char* const (&frames)[kPages], float y) {
    const double w = screenSize.width;
    for (int p = 0; p < kPages; ++p) {
        pagePictures[p] = engine::Sprite::createWithSpriteFrameName(frames[p]);
        // Centres each picture on its page: in a window 320 wide the centres are 160, 480, 800 and
        // so on.
        nodes::place(pagePictures[p], p * w + w / 2, y);
        pagesLayer->addChild(pagePictures[p]);
    }
}

template <class Base>
void LevelSelectScreen<Base>::addLevelButtons(float left, float top) {
    const LevelSetInfo* set = levelSetInfo(levelSet);
    for (int n = 1; n <= levelsPerSet(); ++n) addLevelButton(n, set, left, top);
}

template <class Base>
void LevelSelectScreen<Base>::addLevelButton(int level, const LevelSetInfo* set, float left, float top) {
    engine::MenuItemSprite* button =
        nodes::frameItem(kLevelButtonFrame, [this](engine::Ref* s) { goLevel(s); });
    if (button == nullptr) return;
    // The tag carries the level number, counted from 1, and is how goLevel() learns which button
    // was tapped.
    levelsMenu->addChild(button, 0, level);

    // Levels fill a column of ten from the top, then the next column, then the next page. With 20
    // levels to a page, level 34 gives k = 33: page 1, column 1, row 4. The row comes from k
    // itself, not from the place on the page, so kLevelsPerPage has to stay a multiple of ten.
    const int k = level - 1;
    const int page = k / kLevelsPerPage;
    const int column = (k % kLevelsPerPage) / 10;
    const int row = k % 10 + 1;
    const double bs = blockSize;
    const double w = button->getContentSize().width;
    const double h = button->getContentSize().height;
    // left is the left edge of the first column, and a quarter block separates the columns. With a
    // block of 24 and a button 100 wide, neighbouring columns are 106 apart.
    const double x = left + page * static_cast<double>(screenSize.width) + w / 2 + column * (w + bs / 4);
    // Rows start at 1, so the first one is centred a full step below top. With buttons 30 high and
    // a block of 24 the step is 38, giving top - 38, top - 76 and so on.
    const double y = top - row * (h + bs / 3);
    nodes::place(button, x, y);

    engine::Label* number = nodes::textLabel(std::to_string(level), kNumberFont, 14, kTextBlack);
    // The number and the other marks are placed on the pages layer, not inside the button, so each
    // needs the button's own x and y. Layer 5 keeps them above the buttons.
    nodes::place(number, x - w / 2 + bs / 2, y);
    pagesLayer->addChild(number, 5);

    // A set the game does not know has no statistics to show.
    if (set == nullptr) return;
    const LevelStats stats = readLevelStats(*engine::SettingsStore::getInstance(), *set, level);
    // Only a flag of exactly 1 counts as finished; otherwise the button shows its number alone.
    if (stats.finished != 1) return;
    engine::Sprite* tick = engine::Sprite::createWithSpriteFrameName("galka.png");
    nodes::place(tick, x + w / 2 - bs / 2, y);
    pagesLayer->addChild(tick, 5);
    engine::Label* score = nodes::textLabel(std::to_string(stats.score), kNumberFont, 12, kTextBlack);
    nodes::place(score, x, y + bs / 4.5);
    pagesLayer->addChild(score, 5);
    // Each time digit is stored as a separate int: 0, 3, 2 and 5 print as 03:25. Four ints of at
    // most 11 characters plus the fixed text and the terminator take 52 bytes, so even odd stored
    // values fit.
    char time[64];
    std::snprintf(time, sizeof time, "Time: %d%d:%d%d", stats.minTens, stats.minUnits, stats.secTens,
                  stats.secUnits);
    engine::Label* clock = nodes::textLabel(time, kTextFont, 9, kTextBlack);
    nodes::place(clock, x, y - bs / 4);
    pagesLayer->addChild(clock, 5);
}

template <class Base>
void LevelSelectScreen<Base>::addResetPanel(const std::string& question, bool russian) {
    const double w = screenSize.width;
    const double h = screenSize.height;
    const double bs = blockSize;
    // Kept because LevClickTM() overwrites the label with the restart question, and goResetAll()
    // has to put this one back.
    resetQuestion = question;
    resetPanel = engine::LayerColor::create(engine::Color4B(0, 0, 0, 70), screenSize.width, screenSize.height);
    resetPanel->setCascadeColorEnabled(false);
    // Parked one window width to the right. The children are laid out in window coordinates, so
    // they are centred once the panel has slid to x = 0.
    nodes::place(resetPanel, w, 0);
    this->addChild(resetPanel, 6, kResetPanelTag);

    questionLabel = engine::Label::createWithTTF(question, kTextFont, 14);
    nodes::place(questionLabel, w / 2, h / 2 + bs / 3);
    resetPanel->addChild(questionLabel, 7);
    engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(localizedPicture("breset.png", russian));
    nodes::place(picture, w / 2, h / 2);
    resetPanel->addChild(picture, 1);

    itemNo = nodes::frameItem(localizedPicture("reset_no.png", russian), [this](engine::Ref* s) { goResetNo(s); });
    itemYes = nodes::frameItem(localizedPicture("reset_yes.png", russian), [this](engine::Ref* s) { goResetYes(s); });
    engine::Menu* answers = engine::Menu::create(itemNo, itemYes);
    // Arranges the two answers around the menu's own origin; placing the menu below then moves
    // them together.
    answers->alignItemsHorizontally();
    resetPanel->addChild(answers, 3);
    nodes::place(answers, w / 2, h / 2 - bs / 1.5);
}

template <class Base>
void LevelSelectScreen<Base>::startTick() {
    // The tick runs all the time and returns at once when no tap is waiting. Of several taps
    // between two ticks, only the last one counts.
    this->schedule([this](float elapsed) { LevClickTM(elapsed); }, kTickSeconds, "LevClickTM");
}

template <class Base>
void LevelSelectScreen<Base>::onEnterTransitionDidFinish() {
    setVisibleAdmobJNI(false);
}

// --- actions --------------------------------------------------------------

template <class Base>
void LevelSelectScreen<Base>::goRing(engine::Ref*) {
    if (leaving) return;
    // Pages count from 0. In a window 320 wide, going from page 0 to page 1 moves the layer to x =
    // -320. On the last page the layer stays put, but the click still sounds.
    if (pageIndex >= 0 && pageIndex < kPages - 1) {
        nodes::place(pagesLayer, -(pageIndex + 1) * static_cast<double>(screenSize.width), 0);
        ++pageIndex;
    }
    sounds::play(sounds::kClick, isSound);
}

template <class Base>
void LevelSelectScreen<Base>::goLeft(engine::Ref*) {
    if (leaving) return;
    if (pageIndex > 0 && pageIndex < kPages) {
        nodes::place(pagesLayer, -(pageIndex - 1) * static_cast<double>(screenSize.width), 0);
        --pageIndex;
    }
    sounds::play(sounds::kClick, isSound);
}

template <class Base>
void LevelSelectScreen<Base>::goLevel(engine::Ref* sender) {
    if (leaving) return;
    // A sender that is not a node has no tag to read, so it is ignored.
    const auto* button = dynamic_cast<const engine::Node*>(sender);
    if (button == nullptr) return;
    selectedLevel = button->getTag();
    clickedLevel = button->getTag();
    levelClicked = true;
}

template <class Base>
void LevelSelectScreen<Base>::LevClickTM(float) {
    if (leaving) return;
    if (!levelClicked) return;
    if (panelShown) {
        // The first tap after the panel came in only closes the episode.
        levelClicked = false;
        panelShown = false;
        return;
    }
    engine::SettingsStore& store = *engine::SettingsStore::getInstance();
    const LevelSetInfo* set = levelSetInfo(levelSet);
    const int score = set ? store.getIntegerForKey(levelKeys(*set, clickedLevel).score) : 0;
    if (score == 1) {
        panelShown = true;
        // Remembered separately because another tap on a level overwrites clickedLevel and
        // selectedLevel, while restartLevel() must still act on the level the question was about.
        promptedLevel = clickedLevel;
        if (questionLabel) questionLabel->setString(kRestartQuestion);
        slidePanel(0);
        sounds::play(sounds::kClick, isSound);
        // Makes goResetYes() restart this one level instead of clearing the whole set.
        resetAllMode = false;
        levelClicked = false;
        return;
    }
    if (set) {
        // The board opens a stored 0 as level 1, so compare as it does: the
        // saved board belongs to that level and must survive a tap on it.
        if (currentLevel(store, *set) != selectedLevel) emptySavedBoard(*set);
        // Written before the board is pushed, because the board takes the level to open from this
        // key.
        store.setIntegerForKey(set->currentLevelKey, selectedLevel);
        store.flush();
    }
    if (pushBoard()) sounds::play(sounds::kPlay, isSound);
    levelClicked = false;
}

template <class Base>
void LevelSelectScreen<Base>::goResetAll(engine::Ref*) {
    if (leaving) return;
    panelShown = true;
    if (questionLabel) questionLabel->setString(resetQuestion);
    slidePanel(0);
    sounds::play(sounds::kClick, isSound);
    // Makes goResetYes() clear the whole set instead of restarting one level.
    resetAllMode = true;
}

template <class Base>
void LevelSelectScreen<Base>::goResetNo(engine::Ref*) {
    if (leaving) return;
    // Only the panel moves. panelShown stays set, and the next tap on a level clears it in
    // LevClickTM() without opening anything.
    slidePanel(screenSize.width);
    sounds::play(sounds::kClick, isSound);
}

template <class Base>
void LevelSelectScreen<Base>::goResetYes(engine::Ref*) {
    if (leaving) return;
    if (resetAllMode) {
        resetWholeSet();
    } else {
        restartLevel();
    }
}

template <class Base>
void LevelSelectScreen<Base>::restartLevel() {
    engine::SettingsStore& store = *engine::SettingsStore::getInstance();
    const LevelSetInfo* set = levelSetInfo(levelSet);
    // The score has to be read before clearLevelStats() sets it to 0, or nothing would come off
    // the running total. With a total of 500 and a score of 120, 380 is stored.
    const int score = set ? store.getIntegerForKey(levelKeys(*set, promptedLevel).score) : 0;
    const long long total = store.getIntegerForKey(keys::kTotalCount);
    store.setIntegerForKey(keys::kTotalCount, clampToInt(total - score));
    store.flush();
    if (set) {
        emptySavedBoard(*set);
        clearLevelStats(store, *set, promptedLevel);
        store.flush();
    }
    selectedLevel = promptedLevel;
    if (set) {
        // The restarted level becomes the current one, so the board pushed below opens it.
        store.setIntegerForKey(set->currentLevelKey, selectedLevel);
        store.flush();
    }
    if (pushBoard()) sounds::play(sounds::kPlay, isSound);
    levelClicked = false;
}

template <class Base>
void LevelSelectScreen<Base>::resetWholeSet() {
    engine::SettingsStore& store = *engine::SettingsStore::getInstance();
    if (const LevelSetInfo* set = levelSetInfo(levelSet)) {
        for (int n = 1; n <= set->levelCount; ++n) clearLevelStats(store, *set, n);
        store.flush();
        emptySavedBoard(*set);
    }
    // The running total covers every set; it cannot be split, so it restarts.
    store.setIntegerForKey(keys::kTotalCount, 0);
    store.flush();
    // The buttons, ticks and total were drawn from the old values, so a new screen is built that
    // reads the cleared ones. If the replacement fails, leaving stays false and this screen goes
    // on working.
    leaving = replaceWithScreen(createFreshScreen());
    sounds::play(sounds::kClick, isSound);
}

template <class Base>
void LevelSelectScreen<Base>::goBack(engine::Ref*) {
    if (leaving) return;
    // Set before the pop so that further taps and ticks are ignored while the screen is on its way
    // out.
    leaving = true;
    engine::Director::getInstance()->popScene();
    sounds::play(sounds::kClick, isSound);
}

template <class Base>
void LevelSelectScreen<Base>::slidePanel(float x) {
    // An x of 0 covers the window and an x of the window width parks the panel again.
    if (resetPanel) resetPanel->runAction(engine::MoveTo::create(kPanelSeconds, engine::Vec2(x, 0)));
}

template <class Base>
bool LevelSelectScreen<Base>::pushBoard() {
    // Without a board there is nothing to go to: the screen stays.
    leaving = pushScreen(createBoard(), engine::TransitionScene::Kind::MoveInL, Below::Released);
    return leaving;
}

// The member definitions live in this source file, so only the bases listed here can be linked. A
// screen on another base needs its own line.
template class LevelSelectScreen<engine::Layer>;
template class LevelSelectScreen<engine::LayerColor>;

}  // namespace game
