#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "board/geometry.h"
#include "engine/node.h"

namespace {

using engine::Vec2;
using game::BoardGeometry;
using game::cellCentre;
using game::GridPoint;
using game::Queue;

struct GeometryCase {
    const char* name;
    Vec2 centre;
    int bs;
    // The centre of the bottom left cell, from which the cell formula counts columns and rows.
    GridPoint origin;
    // Line 0 of each queue, front slot then back slot.
    Vec2 bottomFront, bottomBack, leftFront, leftBack, topFront, topBack, rightFront, rightBack;
};

// The expected origins fit centre - 4 * bs - half a block, in whole points. For 22 that is 160 -
// 88 - 11 = 61; for 27 the half counts as 13, so 160 - 108 - 13 = 39. In the second entry 213.5 -
// 99 = 114.5 becomes 114. The -15 in the last entry is intended: a back slot may have its centre
// outside the window.
const GeometryCase kGeometry[] = {
    {"default window 320x480", Vec2(160, 240), 22, {61, 141},
     Vec2(61, 119), Vec2(61, 97), Vec2(39, 141), Vec2(17, 141),
     Vec2(61, 361), Vec2(61, 383), Vec2(281, 141), Vec2(303, 141)},
    {"window 320x427, half-point centre", Vec2(160, 213.5f), 22, {61, 114},
     Vec2(61, 92), Vec2(61, 70), Vec2(39, 114), Vec2(17, 114),
     Vec2(61, 334), Vec2(61, 356), Vec2(281, 114), Vec2(303, 114)},
    {"odd block size 27", Vec2(160, 284), 27, {39, 163},
     Vec2(39, 136), Vec2(39, 109), Vec2(12, 163), Vec2(-15, 163),
     Vec2(39, 432), Vec2(39, 459), Vec2(308, 163), Vec2(335, 163)},
};

TEST(BoardGeometry, OriginAndQueueSlots) {
    for (const GeometryCase& c : kGeometry) {
        SCOPED_TRACE(c.name);
        const BoardGeometry g{c.centre, c.bs};
        EXPECT_EQ(g.gridOrigin(), c.origin);
        EXPECT_EQ(g.queueSlot(Queue::Bottom, 0, true), c.bottomFront);
        EXPECT_EQ(g.queueSlot(Queue::Bottom, 0, false), c.bottomBack);
        EXPECT_EQ(g.queueSlot(Queue::Left, 0, true), c.leftFront);
        EXPECT_EQ(g.queueSlot(Queue::Left, 0, false), c.leftBack);
        EXPECT_EQ(g.queueSlot(Queue::Top, 0, true), c.topFront);
        EXPECT_EQ(g.queueSlot(Queue::Top, 0, false), c.topBack);
        EXPECT_EQ(g.queueSlot(Queue::Right, 0, true), c.rightFront);
        EXPECT_EQ(g.queueSlot(Queue::Right, 0, false), c.rightBack);
    }
}

// The bottom and left slots are the cell formula's rows and columns -1 and
// -2; the top and right ones its 10 and 11, one point nearer the board
// when bs is odd.
TEST(BoardGeometry, QueueSlotsMeetTheCellFormula) {
    for (const GeometryCase& c : kGeometry) {
        SCOPED_TRACE(c.name);
        const BoardGeometry g{c.centre, c.bs};
        const GridPoint o = g.gridOrigin();
        // 1 for block size 27 and 0 for 22. With 27 the cell formula puts row 10 at 163 + 270 =
        // 433, while the top front slot is expected at 432.
        const float odd = static_cast<float>(c.bs % 2);
        // k runs along the edge of the board: it is a column for the bottom and top queues and a
        // row for the left and right ones.
        for (int k = 0; k < 10; ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(g.queueSlot(Queue::Bottom, k, true), cellCentre(o, c.bs, k, -1));
            EXPECT_EQ(g.queueSlot(Queue::Bottom, k, false), cellCentre(o, c.bs, k, -2));
            EXPECT_EQ(g.queueSlot(Queue::Left, k, true), cellCentre(o, c.bs, -1, k));
            EXPECT_EQ(g.queueSlot(Queue::Left, k, false), cellCentre(o, c.bs, -2, k));
            const Vec2 row10 = cellCentre(o, c.bs, k, 10);
            const Vec2 row11 = cellCentre(o, c.bs, k, 11);
            const Vec2 column10 = cellCentre(o, c.bs, 10, k);
            const Vec2 column11 = cellCentre(o, c.bs, 11, k);
            // Only the coordinate pointing away from the board is shifted; the other stays equal
            // to the cell's, so a queue block remains in line with its column or row.
            EXPECT_EQ(g.queueSlot(Queue::Top, k, true), Vec2(row10.x, row10.y - odd));
            EXPECT_EQ(g.queueSlot(Queue::Top, k, false), Vec2(row11.x, row11.y - odd));
            EXPECT_EQ(g.queueSlot(Queue::Right, k, true), Vec2(column10.x - odd, column10.y));
            EXPECT_EQ(g.queueSlot(Queue::Right, k, false), Vec2(column11.x - odd, column11.y));
        }
    }
}

TEST(BoardGeometry, PreviewPlaces) {
    const BoardGeometry g{Vec2(160, 240), 22};
    // 160 + 110 + 22 / 1.4. The quotients have no exact float form, hence the comparison with
    // tolerance here and in the next two checks.
    EXPECT_FLOAT_EQ(g.nextPreviewPlace().x, 285.714286f);  // P.x + 5 bs + bs / 1.4
    EXPECT_FLOAT_EQ(g.promotedPreviewPlace().x, 284.666667f);  // bs / 1.5
    // The mirror image of the promoted place: 160 - 110 - 22 / 1.5.
    EXPECT_FLOAT_EQ(g.afterNextPreviewPlace().x, 35.333333f);
    for (const Vec2& p : {g.nextPreviewPlace(), g.promotedPreviewPlace(), g.afterNextPreviewPlace()}) {
        // All three share one height, here 240 + 6 * 22, a whole number that can be compared
        // exactly.
        EXPECT_EQ(p.y, 372.0f);
    }
}

TEST(BoardGeometry, WholePartTruncatesTowardZeroAndNeverOverflows) {
    EXPECT_EQ(game::wholePart(12.99f), 12);
    // Rounding down would give -4 here and -1 for -0.5.
    EXPECT_EQ(game::wholePart(-3.7f), -3);
    EXPECT_EQ(game::wholePart(-0.5f), 0);
    // Converting a float outside the int range is undefined in C++, so such values must be clamped
    // before the cast; NaN, which has no nearest int, is expected as 0.
    EXPECT_EQ(game::wholePart(1e20f), INT_MAX);
    EXPECT_EQ(game::wholePart(-1e20f), INT_MIN);
    EXPECT_EQ(game::wholePart(std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST(BoardGeometry, PositionTestBoundaries) {
    const Vec2 a(100, 200);
    struct Case {
        Vec2 b;
        // Both limits are strict and apply to each axis by itself: near means less than 2 points,
        // wide less than 4. Offsets of 1.99 on both axes are near although the straight distance
        // is about 2.8, while an offset of exactly 2 on one axis is not.
        bool near, wide, exact;
    } cases[] = {
        {Vec2(100, 200), true, true, true},
        {Vec2(101.99f, 198.01f), true, true, false},
        {Vec2(102, 200), false, true, false},
        {Vec2(100, 198), false, true, false},
        {Vec2(103.99f, 196.01f), false, true, false},
        {Vec2(104, 200), false, false, false},
        {Vec2(100, 204), false, false, false},
        {Vec2(100, 200.0001f), true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.b.x << ", " << c.b.y << ")");
        EXPECT_EQ(game::isNear(a, c.b), c.near);
        // Swapping the arguments flips the sign of the differences, which must not matter.
        EXPECT_EQ(game::isNear(c.b, a), c.near);
        EXPECT_EQ(game::isWide(a, c.b), c.wide);
        // Exact has no tolerance: 200.0001f is a different float from 200, as floats of that size
        // lie about 0.000015 apart.
        EXPECT_EQ(game::isExact(a, c.b), c.exact);
    }

    // Whole-number places: truncated first, then at most one point apart.
    EXPECT_TRUE(game::withinOnePoint(game::wholePart(12.9f), game::wholePart(11.0f)));
    // 12 and 10 are two apart, although the untruncated values differ by only 1.91.
    EXPECT_FALSE(game::withinOnePoint(game::wholePart(12.9f), game::wholePart(10.99f)));
    // Truncation gives 0 and 1; rounding down would give -1 and 1 and fail.
    EXPECT_TRUE(game::withinOnePoint(game::wholePart(-0.9f), game::wholePart(1.5f)));
    // The true difference does not fit an int; if it wrapped, it would look like 1 and pass.
    EXPECT_FALSE(game::withinOnePoint(INT_MIN, INT_MAX));
}

TEST(BoardGeometry, BoundingBoxIncludesItsEdges) {
    engine::RefPtr<engine::Node> block(engine::Node::create());
    block->setContentSize(engine::Size(22, 22));
    // With the anchor in the middle the box spans 50 to 72 across and 86 to 108 up, so the first
    // two points below are its opposite corners.
    block->setAnchorPoint(Vec2(0.5f, 0.5f));
    block->setPosition(61, 97);
    EXPECT_TRUE(game::insideBoundingBox(*block, Vec2(50, 86)));
    EXPECT_TRUE(game::insideBoundingBox(*block, Vec2(72, 108)));
    EXPECT_FALSE(game::insideBoundingBox(*block, Vec2(49.99f, 97)));
    EXPECT_FALSE(game::insideBoundingBox(*block, Vec2(61, 108.01f)));
    block->setScale(0.5f);
    // The box follows the scale: at half size it starts at (55.5, 91.5), which leaves the former
    // corner outside.
    EXPECT_FALSE(game::insideBoundingBox(*block, Vec2(50, 86)));
}

}  // namespace
