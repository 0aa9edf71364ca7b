#pragma once

#include "engine/node.h"

namespace game {

// The game board of the classic design.
class Levels : public engine::Layer {
public:
    static Levels* create();
    static engine::Scene* createScene();
    bool init() override;
    const char* typeName() const override { return "Levels"; }
};

// The game board of the new design.
class LevelsN : public engine::LayerColor {
public:
    static LevelsN* create();
    static engine::Scene* createScene();
    bool init() override;
    const char* typeName() const override { return "LevelsN"; }
};

}  // namespace game
