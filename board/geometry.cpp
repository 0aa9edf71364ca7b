/*
 * Turns the grid's centre and the cell size into the places of cells, queue slots and previews,
 * and tests whether two places count as the same. The cell places start from gridOrigin(), and
 * cellCentre() steps from there in whole cells; exitSlot() uses this path, while queueSlot()
 * truncates its own sums. The two routes can therefore differ by a point, which the tolerant tests
 * at the end absorb. Nothing is cached, so a changed centre or cell size takes effect at the next
 * call.
 */
#include "board/geometry.h"

#include <climits>
#include <cmath>
#include <cstdlib>

#include "engine/node.h"

namespace game {

int wholePart(float value) {
    if (!std::isfinite(value)) return 0;
    // The limits are tested in double because INT_MAX has no exact float, and converting a value
    // outside int's range is undefined. So 3.7 gives 3, -3.7 gives -3 and 1e12 gives INT_MAX.
    const double t = std::trunc(static_cast<double>(value));
    if (t <= static_cast<double>(INT_MIN)) return INT_MIN;
    if (t >= static_cast<double>(INT_MAX)) return INT_MAX;
    return static_cast<int>(t);
}

GridPoint BoardGeometry::gridOrigin() const {
    // The centre lies between cells 4 and 5 of ten. With bs = 40 and the centre at (400, 500) the
    // offset is 180 and cell (0, 0) is at (220, 320).
    const int offset = 4 * blockSize + half();
    return GridPoint{wholePart(plusWhole(centre.x, -offset)), wholePart(plusWhole(centre.y, -offset))};
}

engine::Vec2 BoardGeometry::queueSlot(Queue queue, int line, bool front) const {
    const int bs = blockSize;
    // The coordinate along the side: columns for the bottom and top queues,
    // rows for the left and right ones.
    const int alongX = wholePart(plusWhole(centre.x, -(4 * bs + half()))) + bs * line;
    const int alongY = wholePart(plusWhole(centre.y, -(4 * bs + half()))) + bs * line;
    switch (queue) {
        case Queue::Bottom: {
            // The back slot is truncated and the front one derived from it, and the order shows
            // below zero. With bs = 40 and a centre y of 250.5, back is -9 and front 31, whereas
            // truncating the front directly would give 30.
            const int back = wholePart(plusWhole(centre.y, -(6 * bs + half())));
            return engine::Vec2(static_cast<float>(alongX), static_cast<float>(front ? back + bs : back));
        }
        case Queue::Left: {
            const int frontX = wholePart(plusWhole(centre.x, -(5 * bs + half())));
            return engine::Vec2(static_cast<float>(front ? frontX : frontX - bs), static_cast<float>(alongY));
        }
        case Queue::Top: {
            const int frontY = wholePart(plusWhole(centre.y, 5 * bs + half()));
            return engine::Vec2(static_cast<float>(alongX), static_cast<float>(front ? frontY : frontY + bs));
        }
        case Queue::Right: {
            const int frontX = wholePart(plusWhole(centre.x, 5 * bs + half()));
            return engine::Vec2(static_cast<float>(front ? frontX : frontX + bs), static_cast<float>(alongY));
        }
    }
    return engine::Vec2();
}

engine::Vec2 BoardGeometry::exitSlot(Queue queue, int line, bool front) const {
    const GridPoint origin = gridOrigin();
    switch (queue) {
        case Queue::Bottom: return cellCentre(origin, blockSize, line, front ? -1 : -2);
        case Queue::Left: return cellCentre(origin, blockSize, front ? -1 : -2, line);
        case Queue::Top: return cellCentre(origin, blockSize, line, front ? 10 : 11);
        case Queue::Right: return cellCentre(origin, blockSize, front ? 10 : 11, line);
    }
    return engine::Vec2();
}

engine::Vec2 BoardGeometry::nextPreviewPlace() const {
    const int bs = blockSize;
    return engine::Vec2(plusReal(centre.x, 5.0 * bs + bs / 1.4), plusWhole(centre.y, 6 * bs));
}

engine::Vec2 BoardGeometry::promotedPreviewPlace() const {
    const int bs = blockSize;
    return engine::Vec2(plusReal(centre.x, 5.0 * bs + bs / 1.5), plusWhole(centre.y, 6 * bs));
}

engine::Vec2 BoardGeometry::afterNextPreviewPlace() const {
    const int bs = blockSize;
    return engine::Vec2(plusReal(centre.x, -(5.0 * bs + bs / 1.5)), plusWhole(centre.y, 6 * bs));
}

engine::Vec2 cellCentre(const GridPoint& origin, int blockSize, int column, int row) {
    // The sum stays in whole numbers until the end, so blocks of one column or row get identical
    // floats, as the exact comparison in findTarget() needs.
    return engine::Vec2(static_cast<float>(origin.x + blockSize * column),
                        static_cast<float>(origin.y + blockSize * row));
}

bool insideBoundingBox(const engine::Node& node, const engine::Vec2& point) {
    return node.getBoundingBox().containsPoint(point);
}

bool isNear(const engine::Vec2& a, const engine::Vec2& b) {
    return std::fabs(a.x - b.x) < 2.0f && std::fabs(a.y - b.y) < 2.0f;
}

bool isWide(const engine::Vec2& a, const engine::Vec2& b) {
    return std::fabs(a.x - b.x) < 4.0f && std::fabs(a.y - b.y) < 4.0f;
}

bool isExact(const engine::Vec2& a, const engine::Vec2& b) { return a == b; }

// Widened first, since the difference of two distant ints can overflow int.
bool withinOnePoint(int a, int b) { return std::llabs(static_cast<long long>(a) - b) <= 1; }

}  // namespace game
