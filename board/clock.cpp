// The board's clock.
#include "board/board_rules.h"

namespace game {

// The clock shows the level's stored time; it does not advance yet.
void BoardRules::LevTimer(float /*interval*/) {}

}  // namespace game
