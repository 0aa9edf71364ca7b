#pragma once

#include <string>

#include "common/level_block.h"

namespace engine {
class SettingsStore;
}

namespace game {

enum LevelSet : int { kBeginner = 0, kExpert = 1, kMaster = 2 };

// What differs between the three level sets: sizes, colours, key spellings
// and the saved-board file.
struct LevelSetInfo {
    int id;
    int levelCount;
    int colourCount;              // random colours are 1..colourCount
    const char* currentLevelKey;  // "BegLevel": the level the board opens
    const char* endKeyPrefix;     // "BegLevelEnd": + n, 1 = level n completed
    const char* statPrefix;       // "BegLev": + n + "_tmSecEd" and so on
    const char* savedBoardFile;   // in the writable folder
    const char* letter;           // shown on the classic board
};

// Nothing for a value outside 0..2.
const LevelSetInfo* levelSetInfo(int levelSet);

// The settings keys of level n of a set.
struct LevelKeys {
    std::string finished, secUnits, secTens, minUnits, minTens, score;
};
LevelKeys levelKeys(const LevelSetInfo& set, int level);

// The statistics of one level as the settings store holds them. A clock
// digit stored outside 0 to 9 (a damaged file) counts as 0, so that every
// screen showing the time shows four digits.
struct LevelStats {
    int finished = 0;
    int secUnits = 0, secTens = 0, minUnits = 0, minTens = 0;
    int score = 0;
};
LevelStats readLevelStats(const engine::SettingsStore& store, const LevelSetInfo& set, int level);

// The set's current level as the board opens it: a stored 0 counts as 1.
int currentLevel(const engine::SettingsStore& store, const LevelSetInfo& set);

// The list of fixed blocks of a set.
LevelList levelList(const LevelSetInfo& set);

// The saved-board file of a set: the writable folder followed by its name.
std::string savedBoardPath(const LevelSetInfo& set);
// Writes an empty dictionary to the set's saved-board file: no level of the
// set is in progress. Reports whether the write was handed over; the file
// is replaced beside the frame.
bool emptySavedBoard(const LevelSetInfo& set);

}  // namespace game
