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
constexpr int Brown = 6;
constexpr int Black = 7;

// Master blocks, in ascending level order. The first two entries stand on
// every level; each level from 2 to 70 adds one block, filling the board
// from the centre outwards.
// Fields: minimum level, column, row, colour.
constexpr LevelBlock kMaster[] = {
    { 0, 4, 3, Brown},        // 1
    { 0, 3, 4, Black},        // 2
    { 2, 3, 5, Red},          // 3
    { 3, 2, 7, Orange},       // 4
    { 4, 7, 7, Purple},       // 5
    { 5, 7, 2, Green},        // 6
    { 6, 2, 2, Blue},         // 7
    { 7, 3, 7, Brown},        // 8
    { 8, 7, 6, Black},        // 9
    { 9, 6, 2, Red},          // 10
    {10, 2, 3, Orange},       // 11
    {11, 4, 7, Purple},       // 12
    {12, 7, 5, Green},        // 13
    {13, 5, 2, Blue},         // 14
    {14, 2, 4, Brown},        // 15
    {15, 5, 7, Black},        // 16
    {16, 7, 4, Red},          // 17
    {17, 4, 2, Orange},       // 18
    {18, 2, 5, Purple},       // 19
    {19, 6, 7, Green},        // 20
    {20, 7, 3, Blue},         // 21
    {21, 3, 2, Brown},        // 22
    {22, 2, 6, Black},        // 23
    {23, 1, 8, Red},          // 24
    {24, 8, 8, Orange},       // 25
    {25, 8, 1, Purple},       // 26
    {26, 1, 1, Green},        // 27
    {27, 2, 8, Blue},         // 28
    {28, 8, 7, Brown},        // 29
    {29, 7, 1, Black},        // 30
    {30, 1, 2, Red},          // 31
    {31, 3, 8, Orange},       // 32
    {32, 8, 6, Purple},       // 33
    {33, 6, 1, Green},        // 34
    {34, 1, 3, Blue},         // 35
    {35, 4, 8, Brown},        // 36
    {36, 8, 5, Black},        // 37
    {37, 5, 1, Red},          // 38
    {38, 1, 4, Orange},       // 39
    {39, 5, 8, Purple},       // 40
    {40, 8, 4, Green},        // 41
    {41, 4, 1, Blue},         // 42
    {42, 1, 5, Brown},        // 43
    {43, 6, 8, Black},        // 44
    {44, 8, 3, Red},          // 45
    {45, 3, 1, Orange},       // 46
    {46, 1, 6, Purple},       // 47
    {47, 1, 9, Green},        // 48
    {48, 9, 8, Blue},         // 49
    {49, 8, 0, Brown},        // 50
    {50, 0, 1, Black},        // 51
    {51, 2, 9, Red},          // 52
    {52, 9, 7, Orange},       // 53
    {53, 7, 0, Purple},       // 54
    {54, 0, 2, Green},        // 55
    {55, 3, 9, Blue},         // 56
    {56, 9, 6, Brown},        // 57
    {57, 6, 0, Black},        // 58
    {58, 0, 3, Red},          // 59
    {59, 4, 9, Orange},       // 60
    {60, 9, 5, Purple},       // 61
    {61, 5, 0, Green},        // 62
    {62, 0, 4, Blue},         // 63
    {63, 5, 9, Brown},        // 64
    {64, 9, 4, Black},        // 65
    {65, 4, 0, Red},          // 66
    {66, 0, 5, Orange},       // 67
    {67, 6, 9, Purple},       // 68
    {68, 9, 3, Green},        // 69
    {69, 3, 0, Blue},         // 70
    {70, 0, 6, Brown},        // 71
};

}  // namespace

LevelList masterList() { return {kMaster, std::size(kMaster)}; }

}  // namespace game
