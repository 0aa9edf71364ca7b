/*
 * Keeps the table that tells the three level sets apart and derives from a row whatever depends on
 * the set: settings keys, stored statistics, block list and saved-board path. A row comes from
 * levelSetInfo, which can return null, and is then passed by reference to the other functions.
 * Statistics are read through levelKeys, so the key spellings are put together in one place.
 */
#include "common/level_sets.h"

#include "engine/collections.h"
#include "engine/file_utils.h"
#include "engine/settings_store.h"
#include "levelsets/level_lists.h"

namespace game {

namespace {
// Master keeps "Mas" for its current level and completion flags but
// "MastLev" for times and scores.
constexpr LevelSetInfo kSets[] = {
    {kBeginner, 80, 5, "BegLevel", "BegLevelEnd", "BegLev", "begin.plist", "B"},
    {kExpert, 75, 6, "ExpLevel", "ExpLevelEnd", "ExpLev", "exp.plist", "E"},
    {kMaster, 70, 7, "MasLevel", "MasLevelEnd", "MastLev", "mast.plist", "M"},
};

// A stored 7 stays 7, while 12 or -3 becomes 0.
int clockDigit(int stored) { return stored >= 0 && stored <= 9 ? stored : 0; }
}  // namespace

// The number is used directly as an index, so the rows of kSets must stay in the order of the
// LevelSet values.
const LevelSetInfo* levelSetInfo(int levelSet) {
    if (levelSet < 0 || levelSet > 2) return nullptr;
    return &kSets[levelSet];
}

LevelKeys levelKeys(const LevelSetInfo& set, int level) {
    const std::string n = std::to_string(level);
    const std::string stat = set.statPrefix + n;
    // The values fill LevelKeys in declaration order, units before tens. Level 12 of the beginner
    // set gives "BegLevelEnd12" first, then "BegLev12_tmSecEd".
    return LevelKeys{set.endKeyPrefix + n, stat + "_tmSecEd", stat + "_tmSecDes", stat + "_tmMinEd",
                     stat + "_tmMinDes", stat + "_LevCount"};
}

LevelStats readLevelStats(const engine::SettingsStore& store, const LevelSetInfo& set, int level) {
    const LevelKeys k = levelKeys(set, level);
    LevelStats s;
    s.finished = store.getIntegerForKey(k.finished);
    s.secUnits = clockDigit(store.getIntegerForKey(k.secUnits));
    s.secTens = clockDigit(store.getIntegerForKey(k.secTens));
    s.minUnits = clockDigit(store.getIntegerForKey(k.minUnits));
    s.minTens = clockDigit(store.getIntegerForKey(k.minTens));
    s.score = store.getIntegerForKey(k.score);
    return s;
}

int currentLevel(const engine::SettingsStore& store, const LevelSetInfo& set) {
    const int level = store.getIntegerForKey(set.currentLevelKey);
    return level == 0 ? 1 : level;
}

LevelList levelList(const LevelSetInfo& set) {
    switch (set.id) {
        case kBeginner: return beginnerList();
        case kExpert: return expertList();
        default: return masterList();
    }
}

std::string savedBoardPath(const LevelSetInfo& set) {
    return engine::FileUtils::getInstance()->getWritablePath() + set.savedBoardFile;
}

bool emptySavedBoard(const LevelSetInfo& set) {
    engine::RefPtr<engine::Dictionary> empty(engine::Dictionary::create());
    return empty->writeToFileInBackground(savedBoardPath(set));
}

}  // namespace game
