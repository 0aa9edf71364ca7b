/*
 * Holds the fixed blocks of the Master set as one constant table and hands it out through
 * masterList(). Columns and rows stay within 0 to 9 and no square is listed twice. The four
 * squares in columns 4 and 5, rows 4 and 5, have no entry here, whereas Beginner fills them at
 * levels 73 to 76 and Expert at levels 70 to 73. Colours run in a cycle of seven (brown, black,
 * red, orange, purple, green, blue) by position in the list.
 */
#include "levelsets/level_lists.h"

#include "common/pictures.h"

#include <iterator>

namespace game {
namespace {

// Master blocks, in ascending level order. The first two entries stand on
// every level; each level from 2 to 70 adds one block, filling the board
// from the centre outwards.
// Fields: minimum level, column, row, colour.
constexpr LevelBlock kMaster[] = {
    { 0, 4, 3, kBrown},        // 1
    { 0, 3, 4, kBlack},        // 2
    { 2, 3, 5, kRed},          // 3
    { 3, 2, 7, kOrange},       // 4
    { 4, 7, 7, kPurple},       // 5
    { 5, 7, 2, kGreen},        // 6
    { 6, 2, 2, kBlue},         // 7
    { 7, 3, 7, kBrown},        // 8
    { 8, 7, 6, kBlack},        // 9
    { 9, 6, 2, kRed},          // 10
    {10, 2, 3, kOrange},       // 11
    {11, 4, 7, kPurple},       // 12
    {12, 7, 5, kGreen},        // 13
    {13, 5, 2, kBlue},         // 14
    {14, 2, 4, kBrown},        // 15
    {15, 5, 7, kBlack},        // 16
    {16, 7, 4, kRed},          // 17
    {17, 4, 2, kOrange},       // 18
    {18, 2, 5, kPurple},       // 19
    {19, 6, 7, kGreen},        // 20
    {20, 7, 3, kBlue},         // 21
    {21, 3, 2, kBrown},        // 22
    {22, 2, 6, kBlack},        // 23
    {23, 1, 8, kRed},          // 24
    {24, 8, 8, kOrange},       // 25
    {25, 8, 1, kPurple},       // 26
    {26, 1, 1, kGreen},        // 27
    {27, 2, 8, kBlue},         // 28
    {28, 8, 7, kBrown},        // 29
    {29, 7, 1, kBlack},        // 30
    {30, 1, 2, kRed},          // 31
    {31, 3, 8, kOrange},       // 32
    {32, 8, 6, kPurple},       // 33
    {33, 6, 1, kGreen},        // 34
    {34, 1, 3, kBlue},         // 35
    {35, 4, 8, kBrown},        // 36
    {36, 8, 5, kBlack},        // 37
    {37, 5, 1, kRed},          // 38
    {38, 1, 4, kOrange},       // 39
    {39, 5, 8, kPurple},       // 40
    {40, 8, 4, kGreen},        // 41
    {41, 4, 1, kBlue},         // 42
    {42, 1, 5, kBrown},        // 43
    {43, 6, 8, kBlack},        // 44
    {44, 8, 3, kRed},          // 45
    {45, 3, 1, kOrange},       // 46
    {46, 1, 6, kPurple},       // 47
    {47, 1, 9, kGreen},        // 48
    {48, 9, 8, kBlue},         // 49
    {49, 8, 0, kBrown},        // 50
    {50, 0, 1, kBlack},        // 51
    {51, 2, 9, kRed},          // 52
    {52, 9, 7, kOrange},       // 53
    {53, 7, 0, kPurple},       // 54
    {54, 0, 2, kGreen},        // 55
    {55, 3, 9, kBlue},         // 56
    {56, 9, 6, kBrown},        // 57
    {57, 6, 0, kBlack},        // 58
    {58, 0, 3, kRed},          // 59
    {59, 4, 9, kOrange},       // 60
    {60, 9, 5, kPurple},       // 61
    {61, 5, 0, kGreen},        // 62
    {62, 0, 4, kBlue},         // 63
    {63, 5, 9, kBrown},        // 64
    {64, 9, 4, kBlack},        // 65
    {65, 4, 0, kRed},          // 66
    {66, 0, 5, kOrange},       // 67
    {67, 6, 9, kPurple},       // 68
    {68, 9, 3, kGreen},        // 69
    {69, 3, 0, kBlue},         // 70
    {70, 0, 6, kBrown},        // 71
};

}  // namespace

// As the minimum levels ascend, the blocks of a level are the first rows of the table, and a level
// from 1 to 70 has one more block than its number: level 1 has 2, level 10 has 11, ending with
// {10, 2, 3}, and level 70 has all 71. A row added out of order would end this. The constant array
// lives as long as the program, so a pointer into it stays valid.
LevelList masterList() { return {kMaster, std::size(kMaster)}; }

}  // namespace game
