/*
 * Holds the fixed blocks of the Beginner set as one constant table and hands it out through
 * beginnerList(). The lowest minimum level is 2, so level 1 has no fixed block. Columns and rows
 * stay within 0 to 9 and no square is listed twice; an added row has to keep to this, or the table
 * names two blocks for one place. The colours repeat in a cycle of five (red, orange, purple,
 * green, blue) by position in the list, not by level: entry 58 belongs to level 60 and is purple,
 * the third colour.
 */
#include "levelsets/level_lists.h"

#include "common/pictures.h"

#include <iterator>

namespace game {
namespace {

// Beginner blocks. Level L shows every entry whose minimum level is at
// most L; each level from 2 to 80 adds one block. Two neighbouring pairs
// (levels 60/59 and 65/64) are listed in swapped order, so their blocks
// are placed in list order, not level order.
// Fields: minimum level, column, row, colour.
constexpr LevelBlock kBeginner[] = {
    { 2, 4, 3, kRed},          // 1
    { 3, 3, 4, kOrange},       // 2
    { 4, 3, 5, kPurple},       // 3
    { 5, 2, 7, kGreen},        // 4
    { 6, 7, 7, kBlue},         // 5
    { 7, 7, 2, kRed},          // 6
    { 8, 2, 2, kOrange},       // 7
    { 9, 3, 7, kPurple},       // 8
    {10, 7, 6, kGreen},        // 9
    {11, 6, 2, kBlue},         // 10
    {12, 2, 3, kRed},          // 11
    {13, 4, 7, kOrange},       // 12
    {14, 7, 5, kPurple},       // 13
    {15, 5, 2, kGreen},        // 14
    {16, 2, 4, kBlue},         // 15
    {17, 5, 7, kRed},          // 16
    {18, 7, 4, kOrange},       // 17
    {19, 4, 2, kPurple},       // 18
    {20, 2, 5, kGreen},        // 19
    {21, 6, 7, kBlue},         // 20
    {22, 7, 3, kRed},          // 21
    {23, 3, 2, kOrange},       // 22
    {24, 2, 6, kPurple},       // 23
    {25, 8, 8, kGreen},        // 24
    {26, 8, 1, kBlue},         // 25
    {27, 1, 1, kRed},          // 26
    {28, 1, 8, kOrange},       // 27
    {29, 8, 7, kPurple},       // 28
    {30, 7, 1, kGreen},        // 29
    {31, 1, 2, kBlue},         // 30
    {32, 2, 8, kRed},          // 31
    {33, 8, 6, kOrange},       // 32
    {34, 6, 1, kPurple},       // 33
    {35, 1, 3, kGreen},        // 34
    {36, 3, 8, kBlue},         // 35
    {37, 8, 5, kRed},          // 36
    {38, 5, 1, kOrange},       // 37
    {39, 1, 4, kPurple},       // 38
    {40, 4, 8, kGreen},        // 39
    {41, 8, 4, kBlue},         // 40
    {42, 4, 1, kRed},          // 41
    {43, 1, 5, kOrange},       // 42
    {44, 5, 8, kPurple},       // 43
    {45, 8, 3, kGreen},        // 44
    {46, 3, 1, kBlue},         // 45
    {47, 1, 6, kRed},          // 46
    {48, 6, 8, kOrange},       // 47
    {49, 1, 9, kPurple},       // 48
    {50, 9, 8, kGreen},        // 49
    {51, 8, 0, kBlue},         // 50
    {52, 0, 1, kRed},          // 51
    {53, 2, 9, kOrange},       // 52
    {54, 9, 7, kPurple},       // 53
    {55, 7, 0, kGreen},        // 54
    {56, 0, 2, kBlue},         // 55
    {57, 0, 3, kRed},          // 56
    {58, 3, 9, kOrange},       // 57
    {60, 6, 0, kPurple},       // 58
    {59, 9, 6, kGreen},        // 59
    {61, 0, 4, kBlue},         // 60
    {62, 4, 9, kRed},          // 61
    {63, 9, 5, kOrange},       // 62
    {65, 0, 5, kPurple},       // 63
    {64, 5, 0, kGreen},        // 64
    {66, 5, 9, kBlue},         // 65
    {67, 9, 4, kRed},          // 66
    {68, 4, 0, kOrange},       // 67
    {69, 0, 6, kPurple},       // 68
    {70, 6, 9, kGreen},        // 69
    {71, 9, 3, kBlue},         // 70
    {72, 3, 0, kRed},          // 71
    {73, 4, 5, kOrange},       // 72
    {74, 5, 4, kPurple},       // 73
    {75, 5, 5, kGreen},        // 74
    {76, 4, 4, kBlue},         // 75
    {77, 1, 7, kRed},          // 76
    {78, 7, 8, kOrange},       // 77
    {79, 8, 2, kPurple},       // 78
    {80, 2, 1, kGreen},        // 79
};

}  // namespace

// Because of the swapped pairs, finding a level's blocks means testing the whole table, not
// stopping at the first higher entry: level 59 skips {60, 6, 0} but takes {59, 9, 6} right after
// it, 58 blocks in all. The count is taken from the array, so an added row is included by itself,
// while the figures in level_lists.h have to be changed by hand.
LevelList beginnerList() { return {kBeginner, std::size(kBeginner)}; }

}  // namespace game
