#pragma once

#include "board/board_rules.h"
#include "engine/node.h"

namespace game {

// A board on the base layer of its design: the layer's own construction,
// then the board's.
template <class Base>
class BoardScreen : public Base, public BoardRules {
public:
    bool init() override {
        if (!Base::init()) return false;
        return build();
    }

    engine::Node& boardNode() override { return *this; }
    const engine::Node& boardNode() const override { return *this; }

    // The board does nothing when its enter transition ends, and passes
    // nothing on to its children.
    void onEnterTransitionDidFinish() override {}
};

}  // namespace game
