#pragma once

#include "engine/node.h"
#include "engine/sprite.h"
#include "screens/level_select_screen.h"

namespace game {

// The level-selection screen of the classic design: a background picture
// with a header and a footer bar; its actions open the classic board.
class MenuLayer : public LevelSelectScreen<engine::Layer> {
public:
    static MenuLayer* create();
    // A new scene holding a new screen.
    static engine::Scene* createScene();
    bool init() override;
    const char* typeName() const override { return "MenuLayer"; }

    static constexpr int kBackgroundTag = 100;
    static constexpr int kFooterTag = 101;
    static constexpr int kHeaderTag = 102;

    engine::Sprite* background = nullptr;
    engine::Sprite* header = nullptr;
    engine::Sprite* footer = nullptr;

protected:
    engine::Node* createBoard() const override;
    engine::Node* createFreshScreen() const override;
};

// The level-selection screen of the new design: a transparent colour layer
// over a plain background in the day or night colour; its actions open the
// new-design board.
class MenuLayerN : public LevelSelectScreen<engine::LayerColor> {
public:
    static MenuLayerN* create();
    static engine::Scene* createScene();
    bool init() override;
    const char* typeName() const override { return "MenuLayerN"; }


    int nightMode = 0;  // "Theme": 0 day, anything else night

protected:
    engine::Node* createBoard() const override;
    engine::Node* createFreshScreen() const override;
};

}  // namespace game
