#pragma once

#include "engine/node.h"

namespace game {

// The title screen of the classic design.
class HelloWorld : public engine::Layer {
public:
    static HelloWorld* create();
    static engine::Scene* createScene();
    bool init() override;
    const char* typeName() const override { return "HelloWorld"; }
};

// The title screen of the new design, a transparent colour layer.
class HelloWorldN : public engine::LayerColor {
public:
    static HelloWorldN* create();
    static engine::Scene* createScene();
    bool init() override;
    const char* typeName() const override { return "HelloWorldN"; }
};

}  // namespace game
