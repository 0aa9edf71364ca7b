/*
 * Holds the fixed blocks of the Expert set as one constant table and hands it out through
 * expertList(). Level 1 shows just the entry with minimum level 0. Columns and rows stay within 0
 * to 9 and no square is listed twice, which an added row must respect. Colours run in a cycle of
 * six (brown, red, orange, purple, green, blue) by position in the list, so inserting a row in the
 * middle breaks the cycle unless the colours after it are shifted too.
 */
#include "levelsets/level_lists.h"

#include "common/pictures.h"

#include <iterator>

namespace game {
namespace {

// Expert blocks. The first entry stands on every level; levels 49 and 54
// add two blocks each, every other level from 2 to 75 adds one. Around
// levels 32-37, 48-56 and 60-61 the entries are not in level order.
// Fields: minimum level, column, row, colour.
constexpr LevelBlock kExpert[] = {
    { 0, 4, 3, kBrown},        // 1
    { 2, 3, 4, kRed},          // 2
    { 3, 3, 5, kOrange},       // 3
    { 4, 2, 7, kPurple},       // 4
    { 5, 7, 7, kGreen},        // 5
    { 6, 7, 2, kBlue},         // 6
    { 7, 2, 2, kBrown},        // 7
    { 8, 3, 7, kRed},          // 8
    { 9, 7, 6, kOrange},       // 9
    {10, 6, 2, kPurple},       // 10
    {11, 2, 3, kGreen},        // 11
    {12, 4, 7, kBlue},         // 12
    {13, 7, 5, kBrown},        // 13
    {14, 5, 2, kRed},          // 14
    {15, 2, 4, kOrange},       // 15
    {16, 5, 7, kPurple},       // 16
    {17, 7, 4, kGreen},        // 17
    {18, 4, 2, kBlue},         // 18
    {19, 2, 5, kBrown},        // 19
    {20, 6, 7, kRed},          // 20
    {21, 7, 3, kOrange},       // 21
    {22, 3, 2, kPurple},       // 22
    {23, 2, 6, kGreen},        // 23
    {24, 1, 8, kBlue},         // 24
    {25, 8, 8, kBrown},        // 25
    {26, 8, 1, kRed},          // 26
    {27, 1, 1, kOrange},       // 27
    {28, 2, 8, kPurple},       // 28
    {29, 8, 7, kGreen},        // 29
    {30, 7, 1, kBlue},         // 30
    {31, 1, 2, kBrown},        // 31
    {37, 5, 1, kRed},          // 32
    {35, 3, 8, kOrange},       // 33
    {36, 8, 5, kPurple},       // 34
    {33, 6, 1, kGreen},        // 35
    {34, 1, 3, kBlue},         // 36
    {32, 8, 6, kBrown},        // 37
    {38, 1, 4, kRed},          // 38
    {39, 4, 8, kOrange},       // 39
    {40, 8, 4, kPurple},       // 40
    {41, 4, 1, kGreen},        // 41
    {42, 1, 5, kBlue},         // 42
    {43, 5, 8, kBrown},        // 43
    {44, 8, 3, kRed},          // 44
    {45, 3, 1, kOrange},       // 45
    {46, 1, 6, kPurple},       // 46
    {47, 6, 8, kGreen},        // 47
    {49, 9, 8, kBlue},         // 48
    {48, 1, 9, kBrown},        // 49
    {50, 0, 1, kRed},          // 50
    {49, 8, 0, kOrange},       // 51
    {52, 9, 7, kPurple},       // 52
    {51, 2, 9, kGreen},        // 53
    {54, 0, 2, kBlue},         // 54
    {53, 7, 0, kBrown},        // 55
    {54, 3, 9, kRed},          // 56
    {55, 9, 6, kOrange},       // 57
    {56, 6, 0, kPurple},       // 58
    {57, 0, 3, kGreen},        // 59
    {58, 4, 9, kBlue},         // 60
    {59, 9, 5, kBrown},        // 61
    {61, 0, 4, kRed},          // 62
    {60, 5, 0, kOrange},       // 63
    {62, 5, 9, kPurple},       // 64
    {63, 9, 4, kGreen},        // 65
    {64, 4, 0, kBlue},         // 66
    {65, 0, 5, kBrown},        // 67
    {66, 0, 6, kRed},          // 68
    {67, 6, 9, kOrange},       // 69
    {68, 9, 3, kPurple},       // 70
    {69, 3, 0, kGreen},        // 71
    {70, 4, 4, kBlue},         // 72
    {71, 5, 5, kBrown},        // 73
    {72, 5, 4, kRed},          // 74
    {73, 4, 5, kOrange},       // 75
    {74, 3, 3, kPurple},       // 76
    {75, 6, 6, kGreen},        // 77
};

}  // namespace

// The table is not sorted, so a level's blocks are not simply its first rows. Level 32 has to pass
// over five entries, for levels 37, 35, 36, 33 and 34, before it meets its own {32, 8, 6}. Level
// 49 shows 50 blocks: the entry for level 0, one for each level from 2 to 48, and its own two, the
// second standing behind an entry for level 50.
LevelList expertList() { return {kExpert, std::size(kExpert)}; }

}  // namespace game
