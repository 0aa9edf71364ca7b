#pragma once

#include <cstddef>

namespace game {

// One fixed block of a level set: it stands on the board of every level of
// its set that is at least `minLevel`.
struct LevelBlock {
    int minLevel;
    int column;  // 0..9, left to right
    int row;     // 0..9, bottom to top
    int color;   // BlockColor code 1..7
};

// A level set's list in placing order (the order fixes the blocks' tags).
struct LevelList {
    const LevelBlock* entries;
    std::size_t count;

    const LevelBlock* begin() const { return entries; }
    const LevelBlock* end() const { return entries + count; }
};

}  // namespace game
