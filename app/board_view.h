#pragma once

#include <string>

namespace game {

// The running board drawn as text, for the `look` command.
std::string lookAtRunningBoard();

// Replaces the title with a board of the stored design, set and level.
void openBoardAsFirstScene();

}  // namespace game
