// Restoring the saved board.
#include "board/board_rules.h"
#include "board/block_records.h"
#include "engine/collections.h"

namespace game {

// Until a saved board can be rebuilt, an accepted one gives a new board of
// the set's current level, as a rejected one does.
void BoardRules::LoadBlockLevel() {
    InitBlockNew();
    Static_New(engine::String::create(letter::kNext), true);
}

}  // namespace game
