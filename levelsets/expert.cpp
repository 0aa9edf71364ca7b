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

// Expert blocks. The first entry stands on every level; levels 49 and 54
// add two blocks each, every other level from 2 to 75 adds one. Around
// levels 32-37, 48-56 and 60-61 the entries are not in level order.
// Fields: minimum level, column, row, colour.
constexpr LevelBlock kExpert[] = {
    { 0, 4, 3, Brown},        // 1
    { 2, 3, 4, Red},          // 2
    { 3, 3, 5, Orange},       // 3
    { 4, 2, 7, Purple},       // 4
    { 5, 7, 7, Green},        // 5
    { 6, 7, 2, Blue},         // 6
    { 7, 2, 2, Brown},        // 7
    { 8, 3, 7, Red},          // 8
    { 9, 7, 6, Orange},       // 9
    {10, 6, 2, Purple},       // 10
    {11, 2, 3, Green},        // 11
    {12, 4, 7, Blue},         // 12
    {13, 7, 5, Brown},        // 13
    {14, 5, 2, Red},          // 14
    {15, 2, 4, Orange},       // 15
    {16, 5, 7, Purple},       // 16
    {17, 7, 4, Green},        // 17
    {18, 4, 2, Blue},         // 18
    {19, 2, 5, Brown},        // 19
    {20, 6, 7, Red},          // 20
    {21, 7, 3, Orange},       // 21
    {22, 3, 2, Purple},       // 22
    {23, 2, 6, Green},        // 23
    {24, 1, 8, Blue},         // 24
    {25, 8, 8, Brown},        // 25
    {26, 8, 1, Red},          // 26
    {27, 1, 1, Orange},       // 27
    {28, 2, 8, Purple},       // 28
    {29, 8, 7, Green},        // 29
    {30, 7, 1, Blue},         // 30
    {31, 1, 2, Brown},        // 31
    {37, 5, 1, Red},          // 32
    {35, 3, 8, Orange},       // 33
    {36, 8, 5, Purple},       // 34
    {33, 6, 1, Green},        // 35
    {34, 1, 3, Blue},         // 36
    {32, 8, 6, Brown},        // 37
    {38, 1, 4, Red},          // 38
    {39, 4, 8, Orange},       // 39
    {40, 8, 4, Purple},       // 40
    {41, 4, 1, Green},        // 41
    {42, 1, 5, Blue},         // 42
    {43, 5, 8, Brown},        // 43
    {44, 8, 3, Red},          // 44
    {45, 3, 1, Orange},       // 45
    {46, 1, 6, Purple},       // 46
    {47, 6, 8, Green},        // 47
    {49, 9, 8, Blue},         // 48
    {48, 1, 9, Brown},        // 49
    {50, 0, 1, Red},          // 50
    {49, 8, 0, Orange},       // 51
    {52, 9, 7, Purple},       // 52
    {51, 2, 9, Green},        // 53
    {54, 0, 2, Blue},         // 54
    {53, 7, 0, Brown},        // 55
    {54, 3, 9, Red},          // 56
    {55, 9, 6, Orange},       // 57
    {56, 6, 0, Purple},       // 58
    {57, 0, 3, Green},        // 59
    {58, 4, 9, Blue},         // 60
    {59, 9, 5, Brown},        // 61
    {61, 0, 4, Red},          // 62
    {60, 5, 0, Orange},       // 63
    {62, 5, 9, Purple},       // 64
    {63, 9, 4, Green},        // 65
    {64, 4, 0, Blue},         // 66
    {65, 0, 5, Brown},        // 67
    {66, 0, 6, Red},          // 68
    {67, 6, 9, Orange},       // 69
    {68, 9, 3, Purple},       // 70
    {69, 3, 0, Green},        // 71
    {70, 4, 4, Blue},         // 72
    {71, 5, 5, Brown},        // 73
    {72, 5, 4, Red},          // 74
    {73, 4, 5, Orange},       // 75
    {74, 3, 3, Purple},       // 76
    {75, 6, 6, Green},        // 77
};

}  // namespace

LevelList expertList() { return {kExpert, std::size(kExpert)}; }

}  // namespace game
