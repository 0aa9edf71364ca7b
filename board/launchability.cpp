// Which front blocks can be launched, and the level end.
#include "board/board_rules.h"

namespace game {

// The construction calls this after every new or restored board. Until the
// launch rules are in, no front block is marked launchable and the level
// end does not run.
void BoardRules::Static_isMoving() {}

}  // namespace game
