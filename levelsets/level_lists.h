#pragma once

#include "common/level_block.h"

namespace game {

// The fixed-block lists of the three level sets, one source file each.
LevelList beginnerList();  // 79 entries, Beginner levels 1..80
LevelList expertList();    // 77 entries, Expert levels 1..75
LevelList masterList();    // 71 entries, Master levels 1..70

}  // namespace game
