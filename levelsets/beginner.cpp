#include "levelsets/level_lists.h"

#include <iterator>

namespace game {
namespace {

// Block colour codes.
constexpr int Red = 1;
constexpr int Orange = 2;
constexpr int Purple = 3;
constexpr int Green = 4;
constexpr int Blue = 5;

// Beginner blocks. Level L shows every entry whose minimum level is at
// most L; each level from 2 to 80 adds one block. Two neighbouring pairs
// (levels 60/59 and 65/64) are listed in swapped order, so their blocks
// are placed in list order, not level order.
// Fields: minimum level, column, row, colour.
constexpr LevelBlock kBeginner[] = {
    { 2, 4, 3, Red},          // 1
    { 3, 3, 4, Orange},       // 2
    { 4, 3, 5, Purple},       // 3
    { 5, 2, 7, Green},        // 4
    { 6, 7, 7, Blue},         // 5
    { 7, 7, 2, Red},          // 6
    { 8, 2, 2, Orange},       // 7
    { 9, 3, 7, Purple},       // 8
    {10, 7, 6, Green},        // 9
    {11, 6, 2, Blue},         // 10
    {12, 2, 3, Red},          // 11
    {13, 4, 7, Orange},       // 12
    {14, 7, 5, Purple},       // 13
    {15, 5, 2, Green},        // 14
    {16, 2, 4, Blue},         // 15
    {17, 5, 7, Red},          // 16
    {18, 7, 4, Orange},       // 17
    {19, 4, 2, Purple},       // 18
    {20, 2, 5, Green},        // 19
    {21, 6, 7, Blue},         // 20
    {22, 7, 3, Red},          // 21
    {23, 3, 2, Orange},       // 22
    {24, 2, 6, Purple},       // 23
    {25, 8, 8, Green},        // 24
    {26, 8, 1, Blue},         // 25
    {27, 1, 1, Red},          // 26
    {28, 1, 8, Orange},       // 27
    {29, 8, 7, Purple},       // 28
    {30, 7, 1, Green},        // 29
    {31, 1, 2, Blue},         // 30
    {32, 2, 8, Red},          // 31
    {33, 8, 6, Orange},       // 32
    {34, 6, 1, Purple},       // 33
    {35, 1, 3, Green},        // 34
    {36, 3, 8, Blue},         // 35
    {37, 8, 5, Red},          // 36
    {38, 5, 1, Orange},       // 37
    {39, 1, 4, Purple},       // 38
    {40, 4, 8, Green},        // 39
    {41, 8, 4, Blue},         // 40
    {42, 4, 1, Red},          // 41
    {43, 1, 5, Orange},       // 42
    {44, 5, 8, Purple},       // 43
    {45, 8, 3, Green},        // 44
    {46, 3, 1, Blue},         // 45
    {47, 1, 6, Red},          // 46
    {48, 6, 8, Orange},       // 47
    {49, 1, 9, Purple},       // 48
    {50, 9, 8, Green},        // 49
    {51, 8, 0, Blue},         // 50
    {52, 0, 1, Red},          // 51
    {53, 2, 9, Orange},       // 52
    {54, 9, 7, Purple},       // 53
    {55, 7, 0, Green},        // 54
    {56, 0, 2, Blue},         // 55
    {57, 0, 3, Red},          // 56
    {58, 3, 9, Orange},       // 57
    {60, 6, 0, Purple},       // 58
    {59, 9, 6, Green},        // 59
    {61, 0, 4, Blue},         // 60
    {62, 4, 9, Red},          // 61
    {63, 9, 5, Orange},       // 62
    {65, 0, 5, Purple},       // 63
    {64, 5, 0, Green},        // 64
    {66, 5, 9, Blue},         // 65
    {67, 9, 4, Red},          // 66
    {68, 4, 0, Orange},       // 67
    {69, 0, 6, Purple},       // 68
    {70, 6, 9, Green},        // 69
    {71, 9, 3, Blue},         // 70
    {72, 3, 0, Red},          // 71
    {73, 4, 5, Orange},       // 72
    {74, 5, 4, Purple},       // 73
    {75, 5, 5, Green},        // 74
    {76, 4, 4, Blue},         // 75
    {77, 1, 7, Red},          // 76
    {78, 7, 8, Orange},       // 77
    {79, 8, 2, Purple},       // 78
    {80, 2, 1, Green},        // 79
};

}  // namespace

LevelList beginnerList() { return {kBeginner, std::size(kBeginner)}; }

}  // namespace game
