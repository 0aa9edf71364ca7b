// The classic design's furniture.
#include "board/layout.h"
#include "board/levels.h"
#include "common/level_sets.h"
#include "common/pictures.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/settings_store.h"
#include "engine/sprite.h"

namespace game {

using layout::placeChild;

namespace {

// The level number and the set letter stand further out on Beginner boards.
double levelLabelDivisor(const LevelSetInfo& set) { return set.id == kBeginner ? 1.4 : 1.5; }

}  // namespace

void Levels::addBackground() {
    const float w = screenSize.width;
    const float h = screenSize.height;
    background = engine::Sprite::create(layout::kClassicBackground);
    if (background == nullptr) return;
    // Stretched to the window's height only.
    const float pictureHeight = background->getContentSize().height;
    // The check keeps a picture without height from causing a division by zero. A picture 480 high
    // in a window 960 high gets a scale of 2, and its width is left as it is.
    if (pictureHeight > 0) background->setScaleY(h / pictureHeight);
    placeChild(*this, background, engine::Vec2(w / 2, h / 2), layout::kBackgroundZ);
}

const char* Levels::gridPicture() const { return layout::kClassicGrid; }

// addFurniture() reads the header's position to line up the buttons, so this has to run first.
// Without a header the buttons go to the top edge instead.
void Levels::addHeaderAndFooter() {
    const float w = screenSize.width;
    const float h = screenSize.height;
    header = engine::Sprite::createWithSpriteFrameName(layout::kHeader);
    if (header != nullptr) {
        // Half the picture's height below the top edge makes the sprite end flush with it: 40 high
        // in a window of 480 gives y = 460.
        placeChild(*this, header, engine::Vec2(w / 2, h - header->getContentSize().height / 2), layout::kFurnitureZ);
    }
    footer = engine::Sprite::createWithSpriteFrameName(layout::kFooter);
    if (footer != nullptr) {
        placeChild(*this, footer, engine::Vec2(w / 2, footer->getContentSize().height / 2), layout::kFurnitureZ);
    }
}

// The number goes to the left of the grid and the letter to the right, one cell lower. With bs =
// 40 a Beginner board puts them about 228.6 points from the centre and the other sets about 226.7,
// at heights of -220 and -260.
void Levels::addLevelLabels(const LevelSetInfo& set, int level) {
    const engine::Vec2 p = geometry().centre;
    const int bs = blockSize;
    const double d = levelLabelDivisor(set);
    levelNumberLabel = engine::Label::createWithTTF(std::to_string(level), layout::kLevelFont, layout::kLevelFontSize);
    if (levelNumberLabel != nullptr) levelNumberLabel->setColor(layout::kLevelColour);
    placeChild(*this, levelNumberLabel,
               engine::Vec2(plusReal(p.x, -(5.0 * bs + bs / d)), plusWhole(p.y, -(5 * bs + bs / 2))),
               layout::kFurnitureZ);
    levelSetLabel = engine::Label::createWithTTF(set.letter, layout::kLevelFont, layout::kLevelFontSize);
    if (levelSetLabel != nullptr) levelSetLabel->setColor(layout::kLevelColour);
    placeChild(*this, levelSetLabel,
               engine::Vec2(plusReal(p.x, 5.0 * bs + bs / d), plusWhole(p.y, -(6 * bs + bs / 2))),
               layout::kFurnitureZ);
}

// The score takes the level number's height on the opposite side, and the clock takes the set
// letter's height. The buttons must exist before the row is laid out, because their pointers and
// the undo button's width are read there.
void Levels::addFurniture() {
    const engine::Vec2 p = geometry().centre;
    const int bs = blockSize;
    scoreLabel =
        engine::Label::createWithTTF(std::to_string(levelScore), layout::kLevelFont, layout::kClassicScoreSize);
    if (scoreLabel != nullptr) scoreLabel->setColor(layout::kWhite);
    placeChild(*this, scoreLabel,
               engine::Vec2(plusReal(p.x, 5.0 * bs + bs / 1.5), plusWhole(p.y, -(5 * bs + bs / 2))),
               layout::kFurnitureZ);
    addClockLabels(plusWhole(p.y, -(6 * bs + bs / 2)), layout::kWhite);

    const bool russian = isRussian(*engine::SettingsStore::getInstance());
    addTopButtons(russian);
    // On the header's line, spaced by the undo button's width; from left to
    // right undo, load, reset, menu.
    const engine::Vec2 anchor = header != nullptr ? header->getPosition()
                                                  : engine::Vec2(screenSize.width / 2, screenSize.height);
    // If there is no undo button the unit is 0, and the others then stand at the anchor's x.
    const double unit = itemUndo != nullptr ? itemUndo->getContentSize().width : 0.0;
    // With a unit of 50 and the anchor at x = 160, undo comes to 55, load to 120, reset to 200 and
    // menu to 265. The pointers are copied here, so the table can't be filled before
    // addTopButtons().
    const struct {
        engine::MenuItemSprite* item;
        double factor;
    } row[] = {{itemUndo, -2.1}, {itemLoad, -0.8}, {itemReset, 0.8}, {itemMenu, 2.1}};
    for (const auto& button : row) {
        if (button.item != nullptr) button.item->setPosition(plusReal(anchor.x, button.factor * unit), anchor.y);
    }

    addEndPanel(russian);
    addResetPanel(russian, layout::kClassicQuestionFont, localizedPicture(layout::kResetPanelPicture, russian));
}

// Names here must match the ones the building methods ask for. The reset panel's frame is chosen
// by the same call as in addFurniture(), so both need the same language to arrive at the same
// frame.
void Levels::addDesignResources(Resources& into, bool russian) const {
    into.pictures.emplace_back(layout::kClassicBackground);
    into.frames.emplace_back(layout::kHeader);
    into.frames.emplace_back(layout::kFooter);
    into.frames.push_back(localizedPicture(layout::kResetPanelPicture, russian));
    into.addFont(layout::kClassicQuestionFont);
    into.addFont(layout::kClassicEndFont);
}

// English whatever the language.
Levels::EndPanelTexts Levels::endPanelTexts() const { return {layout::kClassicEndFont, "Score: ", "Time: "}; }

}  // namespace game
