// Which front blocks show an arrow and can be launched.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/block_records.h"
#include "board/levels.h"
#include "tests/board_fixture.h"

namespace {

using game::Queue;

class Launchability : public testing_support::BoardFixture {};

// Each case opens a new board, forces one queue block into a given record and picture, runs
// Static_isMoving once and reads both back. Most cases start from values that differ from the
// expected ones, so a pass that did nothing would fail them.
TEST_F(Launchability, AFrontBlockLaunchesWhenItsLineHoldsABlockAndItsFirstCellIsFree) {
    struct Shifted {
        int column, row;
        float dx = 0, dy = 0;  // off the cell centre
    };
    const struct {
        const char* name;
        std::vector<Shifted> blocks;
        // The queue decides which end of the line is the first cell: for Queue::Right, row 3, that
        // is column 9, so a block at {9, 3} blocks the launch while one at {0, 3} allows it.
        Queue queue;
        int line;
        bool front;
        const char* isMovingBefore;
        // Set apart from the record, because the pass swaps the picture only when the block is or
        // becomes launchable or stops being so; NO that stays NO leaves even an arrow in place.
        const char* frameBefore;
        const char* isMovingAfter;
        const char* frameAfter;
    } cases[] = {
        {"a block further up", {{4, 5}}, Queue::Bottom, 4, true, "NO", "blok_red.png", "YES", "blok_redT.png"},
        {"a block in the first cell too", {{4, 0}, {4, 5}}, Queue::Bottom, 4, true, "YES", "blok_redT.png", "NO",
         "blok_red.png"},
        {"nothing in the line", {{5, 5}}, Queue::Bottom, 4, true, "YES", "blok_redT.png", "NO", "blok_red.png"},
        {"one point across is the same line", {{4, 5, 1}}, Queue::Bottom, 4, true, "NO", "blok_red.png", "YES",
         "blok_redT.png"},
        {"two points across are not", {{4, 5, 2}}, Queue::Bottom, 4, true, "YES", "blok_redT.png", "NO",
         "blok_red.png"},
        {"one point off the first cell is in it", {{4, 0, 0, 1}, {4, 5}}, Queue::Bottom, 4, true, "YES",
         "blok_redT.png", "NO", "blok_red.png"},
        {"a NO block keeps whatever it shows", {{5, 5}}, Queue::Bottom, 4, true, "NO", "blok_redT.png", "NO",
         "blok_redT.png"},
        {"a back block loses its arrow", {{4, 5}}, Queue::Bottom, 4, false, "YES", "blok_redT.png", "NO",
         "blok_red.png"},
        {"a YES block gets the arrow of its letter", {{4, 5}}, Queue::Bottom, 4, true, "YES", "blok_redL.png",
         "YES", "blok_redT.png"},
        {"right queue, the only block next to it", {{9, 3}}, Queue::Right, 3, true, "NO", "blok_red.png", "NO",
         "blok_red.png"},
        {"right queue, a block across the board", {{0, 3}}, Queue::Right, 3, true, "NO", "blok_red.png", "YES",
         "blok_redL.png"},
        {"top queue", {{7, 9, 0, -1}}, Queue::Top, 7, true, "NO", "blok_red.png", "NO", "blok_red.png"},
        {"left queue", {{9, 2}}, Queue::Left, 2, true, "NO", "blok_red.png", "YES", "blok_redR.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setUpPlatform();
        openBoard<game::Levels>();
        clearBoard();
        for (const Shifted& b : c.blocks) {
            // The row comes before the column here, while blockAt below takes the column first.
            placeBlocks({"g"}, "T", b.row, b.column);
            // The block is looked up while it still stands on the cell centre, and only then
            // shifted by the case's offset.
            engine::Node* placed = blockAt(b.column, b.row);
            placed->setPosition(placed->getPositionX() + b.dx, placed->getPositionY() + b.dy);
        }
        engine::Sprite* block = queueBlock(c.queue, c.line, c.front);
        game::setRecord(*board->blockRecords, block->getTag(), game::field::kIsMoving, c.isMovingBefore);
        block->setSpriteFrame(c.frameBefore);
        board->Static_isMoving();
        EXPECT_EQ(field(block, "isMoving"), c.isMovingAfter);
        EXPECT_EQ(block->getFrameName(), c.frameAfter);
    }
}

TEST_F(Launchability, APreviewAndABlockOfNoKnownColourAreLeftAlone) {
    openBoard<game::Levels>();
    clearBoard();
    // This block keeps the board from being empty, since the same pass on an empty board would end
    // the level.
    placeBlocks({"g"}, "T", 5, 5);
    // Column 4 is empty now, but its front block's colour is unknown: it
    // keeps the arrow of the pass at the construction.
    engine::Sprite* front = queueBlock(Queue::Bottom, 4, true);
    ASSERT_EQ(field(front, "isMoving"), "YES");
    // Records hold text, so the colour is written as a string.
    game::setRecord(*board->blockRecords, front->getTag(), game::field::kColor, "8");
    board->Static_isMoving();
    EXPECT_EQ(field(front, "isMoving"), "YES");
    EXPECT_EQ(front->getFrameName(), "blok_redT.png");
    // The previews share staticBlocks with the queue blocks and are told apart only by their
    // vector, "Z" or "Z1". They must stay NO through the pass.
    for (const auto& item : board->staticBlocks->items()) {
        const auto* b = dynamic_cast<engine::Sprite*>(item.get());
        const std::string vector = field(b, "vector");
        if (vector == "Z" || vector == "Z1") {
            EXPECT_EQ(field(b, "isMoving"), "NO");
        }
    }
}

}  // namespace
