#pragma once

namespace engine {
class Label;
class LayerColor;
class MenuItemSprite;
class Sprite;
}  // namespace engine

namespace game {

// The five clock labels; from left to right the clock reads minutes tens,
// minutes units, the colon, seconds tens, seconds units.
struct ClockLabels {
    engine::Label* secUnits = nullptr;
    engine::Label* secTens = nullptr;
    engine::Label* minUnits = nullptr;
    engine::Label* minTens = nullptr;
    engine::Label* colon = nullptr;
};

// The furniture both designs have. Every pointer is a child of the board or
// of one of its panels, owned by the node tree. No board is built without
// its pictures and fonts; the level label is null on a board of no known
// set.
struct BoardFurniture {
    engine::Sprite* gridSprite = nullptr;
    engine::Label* levelNumberLabel = nullptr;
    engine::Label* scoreLabel = nullptr;
    ClockLabels clockLabels;
    engine::MenuItemSprite* itemUndo = nullptr;
    engine::MenuItemSprite* itemReset = nullptr;
    engine::MenuItemSprite* itemMenu = nullptr;
    engine::MenuItemSprite* itemLoad = nullptr;
    engine::LayerColor* endPanel = nullptr;
    engine::MenuItemSprite* itemEnd = nullptr;
    engine::LayerColor* resetPanel = nullptr;
    engine::MenuItemSprite* itemNo = nullptr;
    engine::MenuItemSprite* itemYes = nullptr;
};

}  // namespace game
