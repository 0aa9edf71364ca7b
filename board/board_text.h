#pragma once

#include <string>

namespace game {

class BoardRules;

// The board as text, for reading in scripts and tests: 14 lines of 14
// places, top row first (rows 11 down to -2, columns -2 to 11), the four 2 x 2
// corners blank; then the previews, the level, the score and the clock.
// A block is the letter of its colour (r o p g b n k), upper case when it
// shows an arrow; "." is an empty place.
std::string drawBoard(const BoardRules& board);

}  // namespace game
