// The new design's furniture.
#include "board/layout.h"
#include "board/levels.h"
#include "common/level_sets.h"
#include "common/pictures.h"
#include "common/settings_keys.h"
#include "common/theme_colours.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/settings_store.h"

namespace game {

using layout::placeChild;

namespace {

// A missing button counts as zero wide and zero high, so the places of the others can still be
// worked out.
float widthOf(const engine::Node* node) { return node != nullptr ? node->getContentSize().width : 0.0f; }
float heightOf(const engine::Node* node) { return node != nullptr ? node->getContentSize().height : 0.0f; }

}  // namespace

// Has to run before the background and the labels are made, since both take their colours from
// nightMode. Zero gives black text, and other values give white.
void LevelsN::readDesignSettings(const engine::SettingsStore& store) {
    nightMode = store.getIntegerForKey(keys::kTheme);
}

const engine::Color3B& LevelsN::textColour() const { return nightMode != 0 ? layout::kWhite : layout::kBlack; }

void LevelsN::addBackground() {
    engine::LayerColor* fill = engine::LayerColor::create(
        themeBackground(nightMode), screenSize.width, screenSize.height);
    placeChild(*this, fill, engine::Vec2(0, 0), layout::kBackgroundZ);
}

const char* LevelsN::gridPicture() const { return layout::kNewGrid; }

// This design shows no set letter, so the set is unused. With bs = 40 the number stands about
// 228.6 points right of the centre and 240 below it, level with the clock.
void LevelsN::addLevelLabels(const LevelSetInfo& /*set*/, int level) {
    const engine::Vec2 p = geometry().centre;
    const int bs = blockSize;
    levelNumberLabel = engine::Label::createWithTTF(std::to_string(level), layout::kLevelFont, layout::kLevelFontSize);
    if (levelNumberLabel != nullptr) levelNumberLabel->setColor(layout::kLevelColour);
    placeChild(*this, levelNumberLabel, engine::Vec2(plusReal(p.x, 5.0 * bs + bs / 1.4), plusWhole(p.y, -6 * bs)),
               layout::kFurnitureZ);
}

// The buttons come before the score, because the score shares their line and that line depends on
// the undo button's height.
void LevelsN::addFurniture() {
    const engine::Vec2 p = geometry().centre;
    const int bs = blockSize;
    const float w = screenSize.width;
    const float h = screenSize.height;
    addClockLabels(plusWhole(p.y, -6 * bs), textColour());

    const bool russian = isRussian(*engine::SettingsStore::getInstance());
    addTopButtons(russian);
    // Undo and load in the top left corner, reset and menu in the top right.
    const float y = h - heightOf(itemUndo) / 2 - static_cast<float>(bs / 4);
    // These are the buttons' centres, with a gap of bs / 2.5 to the window's edge and between
    // neighbours. With bs = 40, a window 320 wide and buttons 50 wide, the gap is 16 and undo,
    // load, reset and menu come to 41, 107, 213 and 279. Each inner step adds one full button
    // width for the two halves it spans, so the gap between a pair is exact when both are equally
    // wide.
    const float undoX = plusReal(0.0f, bs / 2.5 + widthOf(itemUndo) / 2.0);
    const float loadX = plusReal(undoX, widthOf(itemLoad) + bs / 2.5);
    const float menuX = plusReal(w, -(widthOf(itemMenu) / 2.0 + bs / 2.5));
    const float resetX = plusReal(menuX, -(widthOf(itemReset) + bs / 2.5));
    const struct {
        engine::MenuItemSprite* item;
        float x;
    } row[] = {{itemUndo, undoX}, {itemLoad, loadX}, {itemMenu, menuX}, {itemReset, resetX}};
    for (const auto& button : row) {
        if (button.item != nullptr) button.item->setPosition(button.x, y);
    }

    scoreLabel = engine::Label::createWithTTF(std::to_string(levelScore), layout::kLevelFont, layout::kNewScoreSize);
    if (scoreLabel != nullptr) scoreLabel->setColor(textColour());
    placeChild(*this, scoreLabel, engine::Vec2(w / 2, y), layout::kFurnitureZ);

    addEndPanel(russian);
    addResetPanel(russian, layout::kNewQuestionFont, layout::kResetPanelPicture);
}

// The reset panel's picture has no Russian variant here.
void LevelsN::addDesignResources(Resources& into, bool /*russian*/) const {
    // The plain name is the one addFurniture() passes to the reset panel, so the two have to
    // change together.
    into.frames.emplace_back(layout::kResetPanelPicture);
    into.addFont(layout::kNewQuestionFont);
    into.addFont(layout::kNewEndFont);
}

// The language is read at each call, so the texts follow the setting as it stands when the level
// ends. Their trailing space separates them from the number appended to them.
LevelsN::EndPanelTexts LevelsN::endPanelTexts() const {
    if (isRussian(*engine::SettingsStore::getInstance())) return {layout::kNewEndFont, "Очки: ", "Время: "};
    return {layout::kNewEndFont, "Score: ", "Time: "};
}

}  // namespace game
