#include "app/board_view.h"

namespace game {

std::string lookAtRunningBoard() { return "(no board)\n"; }

void openBoardAsFirstScene() {}

}  // namespace game
