/*
 * Renders the board's present state as text without changing it. Blocks are found by walking the
 * board node's children and matching their frame names, not through the block arrays, so a removed
 * block still shows while its shrink animation runs. A block's record only tells whether it is a
 * preview; its place is worked back from its position, the grid origin and the cell size.
 */
#include "board/board_text.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "board/board_rules.h"
#include "common/level_sets.h"
#include "common/pictures.h"
#include "engine/sprite.h"

namespace game {

namespace {

constexpr int kFirstPlace = -2;  // two queue rows outside each side
constexpr int kLastPlace = 11;
constexpr int kPlaces = kLastPlace - kFirstPlace + 1;

// The leading space fills index 0, so a colour code indexes the string directly.
constexpr char kColourLetters[] = " ropgbnk";  // by colour code 1..7
constexpr const char* kArrowLetters[] = {letter::kLeft, letter::kRight, letter::kDown, letter::kUp};
// Indexed by the set's id, in the same order as `levels` in drawBoard.
constexpr const char* kSetNames[] = {"Beginner", "Expert", "Master"};

// The letter a block's frame shows, or 0 when it is no block frame.
char letterOfFrame(const std::string& frame) {
    for (int color = kRed; color <= kBlack; ++color) {
        const char c = kColourLetters[color];
        if (frame == blockFrame(color)) return c;
        for (const char* arrow : kArrowLetters) {
            if (frame == arrowFrame(color, arrow)) {
                return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            }
        }
    }
    return 0;
}

// Outside on both axes: (-1, 10) is a corner, while (-1, 5) is a queue place.
bool isCorner(int column, int row) {
    const bool outsideColumn = column < 0 || column > 9;
    const bool outsideRow = row < 0 || row > 9;
    return outsideColumn && outsideRow;
}

// The nearest place of the cell formula on one axis; nothing when it lies
// off the picture.
std::optional<int> nearestPlace(float coordinate, int origin, int blockSize) {
    // Rounding gives a block in motion its nearest cell: with origin 20 and size 30, coordinate
    // 184 gives 5.47, so place 5.
    const double place = std::round((static_cast<double>(coordinate) - origin) / blockSize);
    // Written as a negation so that NaN is refused too, and done before the cast, which is
    // undefined for a value outside int.
    if (!(place >= kFirstPlace && place <= kLastPlace)) return std::nullopt;
    return static_cast<int>(place);
}

}  // namespace

std::string drawBoard(const BoardRules& board) {
    std::vector<std::string> rows(kPlaces, std::string(kPlaces, '.'));
    // Flips the rows: row 11 is the first string, row -2 the last.
    auto at = [&](int column, int row) -> char& { return rows[kLastPlace - row][column - kFirstPlace]; };
    for (int row = kFirstPlace; row <= kLastPlace; ++row) {
        for (int column = kFirstPlace; column <= kLastPlace; ++column) {
            if (isCorner(column, row)) at(column, row) = ' ';
        }
    }

    char next = '-';
    char afterNext = '-';
    for (const auto& child : board.boardNode().getChildren()) {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(child.get());
        if (sprite == nullptr) continue;
        const char shown = letterOfFrame(sprite->getFrameName());
        if (shown == 0) continue;
        const std::string vector =
            board.blockRecords ? recordText(*board.blockRecords, sprite->getTag(), field::kVector) : "";
        if (vector == letter::kNext) {
            next = shown;
            continue;
        }
        if (vector == letter::kAfterNext) {
            afterNext = shown;
            continue;
        }
        // The size is 0 until the construction has measured a cell, and nearestPlace divides by
        // it.
        if (board.blockSize <= 0) continue;
        const auto column = nearestPlace(sprite->getPositionX(), board.gridOrigin.x, board.blockSize);
        const auto row = nearestPlace(sprite->getPositionY(), board.gridOrigin.y, board.blockSize);
        if (!column || !row || isCorner(*column, *row)) continue;
        // When two blocks round to the same place, the later child is shown.
        at(*column, *row) = shown;
    }

    std::string text;
    for (const std::string& row : rows) text += row + "\n";
    text += std::string("next: ") + next + "  after: " + afterNext + "\n";
    const LevelSetInfo* set = levelSetInfo(board.levelSet);
    if (set != nullptr) {
        const int levels[] = {board.begLevel, board.expLevel, board.masLevel};
        text += std::string("level: ") + kSetNames[set->id] + " " + std::to_string(levels[set->id]) + "\n";
    } else {
        text += "level: none\n";
    }
    text += "score: " + std::to_string(board.levelScore) + "\n";
    // The digits may be any int: four of 11 characters, 9 fixed ones and the terminator make 54,
    // which fits.
    char clock[64];
    std::snprintf(clock, sizeof clock, "clock: %d%d:%d%d\n", board.minTens, board.minUnits, board.secTens,
                  board.secUnits);
    text += clock;
    return text;
}

}  // namespace game
