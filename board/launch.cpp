// A tap on the board.
#include "board/board_rules.h"

namespace game {

// Taps launch nothing until the launch rules are in.
void BoardRules::selectSpriteForTouch(const engine::Vec2& /*location*/) {}

}  // namespace game
