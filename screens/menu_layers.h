#pragma once

#include "engine/node.h"

namespace game {

// The level-selection screen of the classic design.
class MenuLayer : public engine::Layer {
public:
    static MenuLayer* create();
    bool init() override;
    const char* typeName() const override { return "MenuLayer"; }
};

// The level-selection screen of the new design.
class MenuLayerN : public engine::LayerColor {
public:
    static MenuLayerN* create();
    bool init() override;
    const char* typeName() const override { return "MenuLayerN"; }
};

}  // namespace game
