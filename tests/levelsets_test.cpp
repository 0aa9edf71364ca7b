/*
 * Checks the Beginner, Expert and Master block lists against expected figures written out here.
 * The general tests loop over kSets, one row of figures per set, while the others pick a set and
 * compare exact entries, minimum levels or free cells. A block is on a board when its minLevel is
 * not above the board's level, so a level keeps the blocks of the levels before it. Entries are
 * numbered from 1 in list order, hence the subtraction of 1 wherever a list or vector is indexed
 * by entry.
 */
#include "levelsets/level_lists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using game::LevelBlock;
using game::LevelList;
using Cell = std::pair<int, int>;  // (column, row)

constexpr int Red = 1;
constexpr int Orange = 2;
constexpr int Purple = 3;
constexpr int Green = 4;
constexpr int Blue = 5;
constexpr int Brown = 6;
constexpr int Black = 7;

// Cells of the five blocks every new board starts with.
const std::set<Cell> kBaseCells = {{4, 6}, {5, 6}, {6, 5}, {6, 4}, {5, 3}};

enum class Set { Beginner, Expert, Master };

// Expected figures of one set, stated apart from the list they are compared with. When a list
// gains or loses an entry, entries and blocksOn have to change together, and lastLevel too if the
// range of levels moves.
struct SetInfo {
    Set set;
    const char* name;
    LevelList (*list)();
    std::size_t entries;
    int lastLevel;
    int colours;      // palette size: codes 1..colours
    // Beginner has shift -1 and 5 colours, so entry 1 gives 0 mod 5 + 1 = Red and entry 6 is Red
    // again. Expert has shift 4 and 6 colours: entry 1 gives 5 mod 6 + 1 = Brown and entry 2 wraps
    // to Red. Since i starts at 1, the sum is not negative even with shift -1.
    int colourShift;  // entry i (from 1) has colour ((i + shift) mod colours) + 1
    int (*blocksOn)(int level);
};

const SetInfo kSets[] = {
    {Set::Beginner, "Beginner", game::beginnerList, 79, 80, 5, -1,
     [](int level) { return level < 2 ? 0 : std::min(level, 80) - 1; }},
    {Set::Expert, "Expert", game::expertList, 77, 75, 6, 4,
     [](int level) {
         // Entry 1 has minLevel 0, so it is on the boards of levels 0 and 1 alike and absent only
         // below 0.
         if (level < 0) return 0;
         if (level <= 1) return 1;
         if (level <= 48) return level;
         // Level 49 brings two entries, 48 and 51, so the count goes from 48 to 50 and stays one
         // ahead of the level. Level 54 brings two more, 54 and 56, which makes it two ahead: 56
         // blocks there and 77 on level 75.
         if (level <= 53) return level + 1;
         return std::min(level, 75) + 2;
     }},
    {Set::Master, "Master", game::masterList, 71, 70, 7, 4,
     [](int level) {
         if (level < 0) return 0;
         if (level <= 1) return 2;
         return std::min(level, 70) + 1;
     }},
};

// The enum's numeric value is the index, with no range check, so the rows of kSets must stand in
// the order of the enumerators.
const SetInfo& info(Set set) {
    return kSets[static_cast<int>(set)];
}

// Entry numbers (from 1, in list order) of the blocks a board of `level` holds.
std::vector<int> placedOn(LevelList list, int level) {
    std::vector<int> placed;
    for (std::size_t i = 0; i < list.count; ++i) {
        if (list.entries[i].minLevel <= level) placed.push_back(static_cast<int>(i) + 1);
    }
    return placed;
}

std::vector<int> minLevels(LevelList list) {
    std::vector<int> levels;
    for (const LevelBlock& block : list) levels.push_back(block.minLevel);
    return levels;
}

// Entries first..last, inclusive.
std::vector<int> span(int first, int last) {
    std::vector<int> out;
    for (int i = first; i <= last; ++i) out.push_back(i);
    return out;
}

std::vector<int> join(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(LevelLists, EntryCountsAndBoardBounds) {
    for (const SetInfo& s : kSets) {
        SCOPED_TRACE(s.name);
        const LevelList list = s.list();
        // Fatal on a mismatch, because the loop below would walk a list whose length or pointer is
        // already known to be wrong.
        ASSERT_EQ(list.count, s.entries);
        ASSERT_NE(list.entries, nullptr);
        for (const LevelBlock& b : list) {
            EXPECT_TRUE(b.column >= 0 && b.column <= 9) << "column " << b.column;
            EXPECT_TRUE(b.row >= 0 && b.row <= 9) << "row " << b.row;
        }
    }
}

TEST(LevelLists, ColoursFollowTheSetCycle) {
    for (const SetInfo& s : kSets) {
        SCOPED_TRACE(s.name);
        int i = 1;
        for (const LevelBlock& b : s.list()) {
            EXPECT_EQ(b.color, (i + s.colourShift) % s.colours + 1) << "entry " << i;
            EXPECT_TRUE(b.color >= 1 && b.color <= s.colours) << "entry " << i;
            ++i;
        }
    }
}

TEST(LevelLists, CellsAreDistinctAndClearOfBaseBlocks) {
    for (const SetInfo& s : kSets) {
        SCOPED_TRACE(s.name);
        std::set<Cell> seen;
        int i = 1;
        for (const LevelBlock& b : s.list()) {
            const Cell cell{b.column, b.row};
            EXPECT_TRUE(seen.insert(cell).second) << "entry " << i << " repeats a cell";
            EXPECT_EQ(kBaseCells.count(cell), 0u) << "entry " << i << " on a base block";
            ++i;
        }
    }
}

// Includes levels the game never opens: below 1, and above the set's last.
TEST(LevelLists, BlocksPerLevel) {
    for (const SetInfo& s : kSets) {
        SCOPED_TRACE(s.name);
        const LevelList list = s.list();
        // Starting at -1 proves that entries with minLevel 0 stay off negative levels; ending two
        // above the last level proves that the count stops growing, as the std::min calls in
        // blocksOn expect.
        for (int level = -1; level <= s.lastLevel + 2; ++level) {
            EXPECT_EQ(placedOn(list, level).size(), static_cast<std::size_t>(s.blocksOn(level)))
                << "level " << level;
        }
        EXPECT_EQ(placedOn(list, s.lastLevel).size(), s.entries);
    }
}

TEST(LevelLists, MinLevelsInListOrder) {
    // Beginner: 2..80 along the list, with two neighbouring pairs swapped.
    std::vector<int> beginner = span(2, 80);
    std::swap(beginner[57], beginner[58]);  // entries 58, 59: 60, 59
    std::swap(beginner[62], beginner[63]);  // entries 63, 64: 65, 64
    EXPECT_EQ(minLevels(game::beginnerList()), beginner);

    // Expert, built from the entries each level adds.
    std::vector<int> expert(77, -1);
    expert[0] = 0;
    // Takes the entry number from 1 and writes its level. The two loops and the table below cover
    // entries 2 to 77 once each; an entry left out would keep the -1 it was filled with and fail
    // the comparison.
    auto adds = [&expert](int level, int entry) { expert[entry - 1] = level; };
    for (int level : join(join(span(2, 31), span(38, 47)), {50, 52})) adds(level, level);
    // From level 55 on, the list runs two entries ahead of the level, so level 55 is entry 57 and
    // level 75 is entry 77. Levels 60 and 61 are swapped and stand in the table below.
    for (int level : join(span(55, 59), span(62, 75))) adds(level, level + 2);
    const std::pair<int, int> shuffled[] = {
        {32, 37}, {33, 35}, {34, 36}, {35, 33}, {36, 34}, {37, 32}, {48, 49}, {49, 48},
        {49, 51}, {51, 53}, {53, 55}, {54, 54}, {54, 56}, {60, 63}, {61, 62},
    };
    for (const auto& [level, entry] : shuffled) adds(level, entry);
    EXPECT_EQ(minLevels(game::expertList()), expert);

    // Master: two entries for every level, then one per level in order.
    EXPECT_EQ(minLevels(game::masterList()), join({0, 0}, span(2, 70)));
}

// Looks at which entries are placed, not just how many. On Beginner level 59, entry 58 is still
// absent because it needs level 60, while entry 59 is there already; a count of 58 alone would not
// tell the two apart.
TEST(LevelLists, LevelComposition) {
    struct Case {
        Set set;
        int level;
        std::vector<int> entries;
    };
    const Case cases[] = {
        {Set::Beginner, 1, {}},
        {Set::Beginner, 2, {1}},
        {Set::Beginner, 59, join(span(1, 57), {59})},
        {Set::Beginner, 60, span(1, 59)},
        {Set::Beginner, 64, join(span(1, 62), {64})},
        {Set::Beginner, 65, span(1, 64)},
        {Set::Beginner, 80, span(1, 79)},
        {Set::Expert, 0, {1}},
        {Set::Expert, 1, {1}},
        {Set::Expert, 2, {1, 2}},
        {Set::Expert, 32, join(span(1, 31), {37})},
        {Set::Expert, 37, span(1, 37)},
        {Set::Expert, 48, join(span(1, 47), {49})},
        {Set::Expert, 49, join(span(1, 49), {51})},
        {Set::Expert, 54, span(1, 56)},
        {Set::Expert, 75, span(1, 77)},
        {Set::Master, 0, {1, 2}},
        {Set::Master, 1, {1, 2}},
        {Set::Master, 2, {1, 2, 3}},
        {Set::Master, 35, span(1, 36)},
        {Set::Master, 70, span(1, 71)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(info(c.set).name) + " level " + std::to_string(c.level));
        EXPECT_EQ(placedOn(info(c.set).list(), c.level), c.entries);
    }
}

// The blocks at the places where a level's content is easy to get wrong.
TEST(LevelLists, NotableEntries) {
    struct Case {
        Set set;
        int entry;
        LevelBlock block;
    };
    const Case cases[] = {
        {Set::Beginner, 1, {2, 4, 3, Red}},     {Set::Beginner, 58, {60, 6, 0, Purple}},
        {Set::Beginner, 59, {59, 9, 6, Green}}, {Set::Beginner, 63, {65, 0, 5, Purple}},
        {Set::Beginner, 64, {64, 5, 0, Green}}, {Set::Beginner, 79, {80, 2, 1, Green}},
        {Set::Expert, 1, {0, 4, 3, Brown}},     {Set::Expert, 2, {2, 3, 4, Red}},
        {Set::Expert, 37, {32, 8, 6, Brown}},   {Set::Expert, 48, {49, 9, 8, Blue}},
        {Set::Expert, 49, {48, 1, 9, Brown}},   {Set::Expert, 51, {49, 8, 0, Orange}},
        {Set::Expert, 54, {54, 0, 2, Blue}},    {Set::Expert, 56, {54, 3, 9, Red}},
        {Set::Master, 1, {0, 4, 3, Brown}},     {Set::Master, 2, {0, 3, 4, Black}},
        {Set::Master, 3, {2, 3, 5, Red}},       {Set::Master, 71, {70, 0, 6, Brown}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(info(c.set).name) + " entry " + std::to_string(c.entry));
        const LevelBlock& b = info(c.set).list().entries[c.entry - 1];
        EXPECT_EQ(b.minLevel, c.block.minLevel);
        EXPECT_EQ(b.column, c.block.column);
        EXPECT_EQ(b.row, c.block.row);
        EXPECT_EQ(b.color, c.block.color);
    }
}

// The free cells are what the 10 x 10 board has left after the five base blocks and the whole
// list: 100 - 5 - 79 = 16 for Beginner, 18 for Expert and 24 for Master.
TEST(LevelLists, EmptyCellsOnLastLevel) {
    struct Case {
        Set set;
        std::set<Cell> empty;
    };
    const Case cases[] = {
        {Set::Beginner,
         {{0, 0}, {0, 7}, {0, 8}, {0, 9}, {1, 0}, {2, 0}, {3, 3}, {3, 6},
          {6, 3}, {6, 6}, {7, 9}, {8, 9}, {9, 0}, {9, 1}, {9, 2}, {9, 9}}},
        {Set::Expert,
         {{0, 0}, {0, 7}, {0, 8}, {0, 9}, {1, 0}, {1, 7}, {2, 0}, {2, 1}, {3, 6},
          {6, 3}, {7, 8}, {7, 9}, {8, 2}, {8, 9}, {9, 0}, {9, 1}, {9, 2}, {9, 9}}},
        {Set::Master,
         {{0, 0}, {1, 0}, {2, 0}, {9, 0}, {2, 1}, {9, 1}, {8, 2}, {9, 2},
          {3, 3}, {6, 3}, {4, 4}, {5, 4}, {4, 5}, {5, 5}, {3, 6}, {6, 6},
          {0, 7}, {1, 7}, {0, 8}, {7, 8}, {0, 9}, {7, 9}, {8, 9}, {9, 9}}},
    };
    for (const Case& c : cases) {
        const SetInfo& s = info(c.set);
        SCOPED_TRACE(s.name);
        std::set<Cell> filled = kBaseCells;
        for (const LevelBlock& b : s.list()) {
            if (b.minLevel <= s.lastLevel) filled.insert({b.column, b.row});
        }
        std::set<Cell> empty;
        for (int column = 0; column < 10; ++column) {
            for (int row = 0; row < 10; ++row) {
                if (filled.count({column, row}) == 0) empty.insert({column, row});
            }
        }
        EXPECT_EQ(empty, c.empty);
    }
}

// Master levels grow from the centre: the 4x4 middle, then the rings at
// distance 2, 1 and 0 from the board's edge.
TEST(LevelLists, MasterFillsBoardFromCentreOutward) {
    // Distance to the nearest edge: cell (4, 3) gives min(4, 3, 5, 6) = 3, and the cells of the
    // middle 4x4 give 3 or 4.
    auto ring = [](const LevelBlock& b) {
        return std::min({b.column, b.row, 9 - b.column, 9 - b.row});
    };
    struct Band {
        int first, last;  // entry numbers
        int minRing, maxRing;
    };
    const Band bands[] = {{1, 3, 3, 4}, {4, 23, 2, 2}, {24, 47, 1, 1}, {48, 71, 0, 0}};
    const LevelList list = game::masterList();
    ASSERT_EQ(list.count, 71u);
    for (const Band& band : bands) {
        for (int i = band.first; i <= band.last; ++i) {
            const int r = ring(list.entries[i - 1]);
            EXPECT_TRUE(r >= band.minRing && r <= band.maxRing) << "entry " << i << " ring " << r;
        }
    }
    // The 20 cells of the ring at distance 2 are all taken by entries 4..23.
    EXPECT_EQ(std::count_if(list.begin(), list.end(),
                            [&](const LevelBlock& b) { return ring(b) == 2; }),
              20);
}

}  // namespace
