// Furniture pieces that both designs build the same way: the clock, the
// top buttons and the two panels.
#include <string>

#include "board/board_rules.h"
#include "board/layout.h"
#include "common/pictures.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/sprite.h"

namespace game {

using layout::placeChild;

// A press shows no change of picture, because the pressed sprite is a second one made from the
// same frame. The callback keeps a plain pointer to this board and calls the handler through it,
// so the item must not fire after the board is gone.
engine::MenuItemSprite* BoardRules::makeItem(const std::string& frame, const std::string& disabledFrame,
                                             Handler handler) {
    engine::Sprite* normal = engine::Sprite::createWithSpriteFrameName(frame);
    engine::Sprite* pressed = engine::Sprite::createWithSpriteFrameName(frame);
    // An empty name stands for a button without a disabled picture, and null is handed on in its
    // place. The undo button is the one that passes a name here, as it is switched off between
    // moves.
    engine::Sprite* disabled =
        disabledFrame.empty() ? nullptr : engine::Sprite::createWithSpriteFrameName(disabledFrame);
    return engine::MenuItemSprite::create(normal, pressed, disabled,
                                          [this, handler](engine::Ref* sender) { (this->*handler)(sender); });
}

// The x offsets count leftward from the grid's centre, so the digits read minutes, colon, seconds
// although they are made from right to left. With bs = 40 they are -210 and about -219 for the
// seconds, -226.7 for the colon, -235 and about -244.2 for the minutes. The caller picks y, which
// differs between the designs.
void BoardRules::addClockLabels(float y, const engine::Color3B& colour) {
    const engine::Vec2 p = geometry().centre;
    const int bs = blockSize;
    // Holds the address of a clockLabels member, so that the loop below can store each new label
    // straight into it.
    struct Digit {
        engine::Label** label;
        std::string text;
        float x;
    };
    // In the order they are made.
    const Digit digits[] = {
        {&clockLabels.secUnits, std::to_string(secUnits), plusWhole(p.x, -(5 * bs + bs / 4))},
        {&clockLabels.secTens, std::to_string(secTens), plusReal(p.x, -(5.0 * bs + bs / 2.1))},
        {&clockLabels.colon, ":", plusReal(p.x, -(5.0 * bs + bs / 1.5))},
        {&clockLabels.minUnits, std::to_string(minUnits), plusWhole(p.x, -(6 * bs - bs / 7))},
        {&clockLabels.minTens, std::to_string(minTens), plusReal(p.x, -(6.0 * bs + bs / 9.5))},
    };
    for (const Digit& d : digits) {
        engine::Label* label = engine::Label::createWithSystemFont(d.text, layout::kClockFont, layout::kClockFontSize);
        // placeChild returns null for a label that could not be made, so the member is then set to
        // null and keeps no earlier pointer.
        if (label != nullptr) label->setColor(colour);
        *d.label = placeChild(boardNode(), label, engine::Vec2(d.x, y), layout::kFurnitureZ);
    }
}

// Makes the buttons without placing them. Each design sets their positions afterwards from their
// sizes, so this has to run before its row is laid out.
void BoardRules::addTopButtons(bool russian) {
    itemUndo = makeItem(localizedPicture(layout::kUndo, russian), localizedPicture(layout::kUndoDisabled, russian),
                        &BoardRules::goUndo);
    itemReset = makeItem(localizedPicture(layout::kReset, russian), "", &BoardRules::goReset);
    itemMenu = makeItem(localizedPicture(layout::kMenu, russian), "", &BoardRules::goMenu);
    itemLoad = makeItem(localizedPicture(layout::kLoad, russian), "", &BoardRules::goLoad);
    engine::Menu* menu = engine::Menu::create(itemUndo, itemReset, itemMenu, itemLoad);
    // The menu stands at the board's origin, so the button positions set later can be given in the
    // board's own coordinates.
    placeChild(boardNode(), menu, engine::Vec2(0, 0), layout::kButtonsZ);
}

// The panel waits one window height below the board, at y = -480 for a window 480 high, until
// showEndPanel() slides it to (0, 0). If it can't be made, endPanel stays null and the level end
// has to do without it.
void BoardRules::addEndPanel(bool russian) {
    const float w = screenSize.width;
    const float h = screenSize.height;
    endPanel = engine::LayerColor::create(layout::kPanelColour, w, h);
    if (endPanel == nullptr) return;
    // With cascading on, the panel's black would be multiplied into its children and darken the
    // texts and pictures.
    endPanel->setCascadeColorEnabled(false);
    placeChild(boardNode(), endPanel, engine::Vec2(0, -h), layout::kPanelZ);
    itemEnd = makeItem(localizedPicture(layout::kLevelEnd, russian), "", &BoardRules::goExit);
    const engine::Size panel = endPanel->getContentSize();
    placeChild(*endPanel, engine::Menu::create(itemEnd), engine::Vec2(panel.width / 2, panel.height / 2), 1);
}

// The font and the picture come from the caller because the designs differ in them.
void BoardRules::addResetPanel(bool russian, const char* questionFont, const std::string& picture) {
    const float w = screenSize.width;
    const float h = screenSize.height;
    const int bs = blockSize;
    resetPanel = engine::LayerColor::create(layout::kPanelColour, w, h);
    if (resetPanel == nullptr) return;
    resetPanel->setCascadeColorEnabled(false);
    // Parked to the right of the window: its x is the window height, which
    // is more than the width in the portrait window.
    placeChild(boardNode(), resetPanel, engine::Vec2(h, 0), layout::kPanelZ);
    const engine::Size panel = resetPanel->getContentSize();
    const engine::Vec2 centre(panel.width / 2, panel.height / 2);

    engine::Label* question = engine::Label::createWithTTF(
        russian ? layout::kQuestionRussian : layout::kQuestionEnglish, questionFont, layout::kQuestionFontSize);
    // The question stands a third of a cell above the middle, 13 points with bs = 40. Its z of 7
    // keeps it over the picture at 1 and the answers at 3.
    placeChild(*resetPanel, question, engine::Vec2(centre.x, plusWhole(centre.y, bs / 3)), 7);
    placeChild(*resetPanel, engine::Sprite::createWithSpriteFrameName(picture), centre, 1);

    itemNo = makeItem(localizedPicture(layout::kResetNo, russian), "", &BoardRules::goResetNo);
    itemYes = makeItem(localizedPicture(layout::kResetYes, russian), "", &BoardRules::goResetYes);
    engine::Menu* answers = engine::Menu::create(itemNo, itemYes);
    // The alignment places the two items around the menu's own position, so the menu is then moved
    // as one piece.
    if (answers != nullptr) answers->alignItemsHorizontally();
    placeChild(*resetPanel, answers, engine::Vec2(centre.x, plusReal(centre.y, -(bs / 1.4))), 3);
}

}  // namespace game
