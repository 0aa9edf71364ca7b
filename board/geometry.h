#pragma once

#include "engine/types.h"

namespace engine {
class Node;
}

namespace game {

// A place in whole points.
struct GridPoint {
    int x = 0;
    int y = 0;
    bool operator==(const GridPoint& o) const { return x == o.x && y == o.y; }
};

// The largest cell size a board is built with. Every place of the board and
// of its layout is a small multiple of bs plus a window coordinate, so this
// keeps all of their sums far inside int; real sheets have cells of a few
// dozen points.
inline constexpr int kMaxBlockSize = 1000;

// The four launcher queues, in the order a new board fills them.
enum class Queue { Bottom, Left, Top, Right };

// The places of the board, all derived from the grid picture's centre P and
// the cell size bs. The board rules compare float positions, so every place
// is computed exactly as the layout was first drawn: whole-number brackets
// are truncated, then combined with P in floats.
struct BoardGeometry {
    engine::Vec2 centre;  // P
    int blockSize = 0;    // bs

    int half() const { return blockSize / 2; }

    // The centre of cell (0, 0).
    GridPoint gridOrigin() const;
    // Slot of line `line` (0..9) of a queue: the front slot next to the
    // board, or the back slot one cell further out.
    engine::Vec2 queueSlot(Queue queue, int line, bool front) const;
    // The same slot by the cell formula (rows and columns -1, -2, 10 and
    // 11), where a block that leaves the board into the queue, and the
    // front block it pushes back, come to stand. It lies one point nearer
    // the board than queueSlot() where the two truncate differently: the
    // top and right queues with an odd bs, and slots below or left of the
    // window's origin when the centre has a fraction.
    engine::Vec2 exitSlot(Queue queue, int line, bool front) const;
    // The "Z" preview as a new board makes it.
    engine::Vec2 nextPreviewPlace() const;
    // The "Z" preview after it was promoted from "Z1".
    engine::Vec2 promotedPreviewPlace() const;
    // The "Z1" preview.
    engine::Vec2 afterNextPreviewPlace() const;
};

// Truncation toward zero, as the rules compare places; 0 for a value that is
// not a finite number, clamped to the int range.
int wholePart(float value);

// The centre of a cell, in whole numbers; columns and rows -1 and 10 are the
// places just outside the board.
engine::Vec2 cellCentre(const GridPoint& origin, int blockSize, int column, int row);

// Place combined with a bracket computed in whole numbers.
inline float plusWhole(float coordinate, int bracket) { return coordinate + static_cast<float>(bracket); }
// Place combined with a bracket computed in double precision; the sum is
// stored as a float.
inline float plusReal(float coordinate, double bracket) {
    return static_cast<float>(static_cast<double>(coordinate) + bracket);
}

// The position tests of the rules.
// The point lies inside the node's bounding box, edges included.
bool insideBoundingBox(const engine::Node& node, const engine::Vec2& point);
// Both differences under 2 points: the same cell for a block at rest.
bool isNear(const engine::Vec2& a, const engine::Vec2& b);
// Both differences under 4 points: tolerates the odd-bs queue offset.
bool isWide(const engine::Vec2& a, const engine::Vec2& b);
// The same floats.
bool isExact(const engine::Vec2& a, const engine::Vec2& b);
// Whole-number places at most one point apart.
bool withinOnePoint(int a, int b);

}  // namespace game
