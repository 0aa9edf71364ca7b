// Saving the level in progress.
#include "board/board_rules.h"

namespace game {

// The saved board is not written yet; the flag is cleared as a save does.
void BoardRules::goSaveLevel() { saveAfterSlide = false; }

}  // namespace game
