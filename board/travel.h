#pragma once

#include <string>

#include "engine/types.h"

namespace game {

// The four directions a queue block travels in, with what the rules derive
// from them.
struct Travel {
    const char* letter;     // "T", "B", "R" or "L"
    int code;               // the value of `launchDirection`
    int dx, dy;             // one cell along the direction of travel
    const char* receiving;  // the letter of the queue a block enters when it leaves the board
    bool vertical() const { return dx == 0; }
    // +1 when travel raises the coordinate along the line, -1 when it lowers it.
    int sign() const { return dx + dy; }
    float along(const engine::Vec2& p) const { return vertical() ? p.y : p.x; }
    float across(const engine::Vec2& p) const { return vertical() ? p.x : p.y; }
    engine::Vec2 place(float along, float across) const {
        return vertical() ? engine::Vec2(across, along) : engine::Vec2(along, across);
    }
};

// Nothing for a letter or code other than the four.
const Travel* travelOfLetter(const std::string& letter);
const Travel* travelOfCode(int code);

}  // namespace game
