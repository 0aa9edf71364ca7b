// The slide cascade after a removal, and edge exits into the far queue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/levels.h"
#include "tests/board_fixture.h"
#include "tests/board_support.h"

namespace {

using engine::Sprite;
using game::Queue;
using testing_support::blocksOf;

class Cascade : public testing_support::BoardFixture {
protected:
    // The cascade as the end of a removal starts it.
    void afterRemoval() {
        board->boardBusy = true;
        board->DelMeEnd(nullptr);
    }
};

TEST_F(Cascade, OneSlidesGroupLetsTheNextBlockMove) {
    openBoard<game::Levels>();
    clearBoard();
    // The green block slides right first (it is earlier in the array) and
    // stops between two greens; their removal frees the blue block's way up.
    placeBlocks({
                    "...g",
                    "G...p",
                    "...g",
                },
                "R", 4);
    placeBlocks({"...B"}, "T", 3);
    Sprite* blue = blockAt(3, 3);
    afterRemoval();
    EXPECT_TRUE(board->saveAfterSlide);
    EXPECT_EQ(runUntilIdle(), 12 + 12 + 24);  // slide, removal, edge exit
    EXPECT_FALSE(board->saveAfterSlide) << "the end of the cascade saves";
    EXPECT_EQ(board->levelScore, 9);
    EXPECT_EQ(cells(), "..........\n"
                       "..........\n"
                       "..........\n"
                       "..........\n"
                       "....p.....\n"
                       "..........\n"
                       "..........\n"
                       "..........\n"
                       "..........\n"
                       "..........\n");
    // The blue block left through the top: the top queue's front block in
    // column 3, with that queue's letter.
    EXPECT_EQ(queueBlock(Queue::Top, 3, true), blue);
    EXPECT_EQ(field(blue, "vector"), "B");
}

TEST_F(Cascade, ABlockedBlockWaitsAndAFixedBlockNeverMoves) {
    openBoard<game::Levels>();
    clearBoard();
    // Up column 0: the launched block is blocked by a fixed one; in column
    // 2 it slides the whole way to the block in row 8 in one 0.2 s move.
    placeBlocks({"r.g", "...", "...", "...", "...", "...", "...", "r.."}, "T", 2);
    placeBlocks({"B.B"}, "T", 1);
    afterRemoval();
    EXPECT_EQ(runUntilIdle(), 12);
    EXPECT_EQ(cells(), "r.g.......\n"
                       "..B.......\n"
                       "..........\n"
                       "..........\n"
                       "..........\n"
                       "..........\n"
                       "..........\n"
                       "r.........\n"
                       "B.........\n"
                       "..........\n");
}

TEST_F(Cascade, EdgeExitsEnterTheFarQueue) {
    const struct {
        const char* letter;
        int column, row;   // the leaving block
        int fixedColumn;   // a fixed block in its line, behind it
        int fixedRow;
        Queue queue;       // the receiving queue
        int line;
        const char* entered;  // the letter it takes
    } cases[] = {
        {"T", 5, 5, 5, 2, Queue::Top, 5, "B"},
        {"B", 2, 4, 2, 8, Queue::Bottom, 2, "T"},
        {"R", 3, 7, 1, 7, Queue::Right, 7, "L"},
        {"L", 6, 1, 8, 1, Queue::Left, 1, "R"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.letter);
        setUpPlatform();
        openBoard<game::Levels>();
        clearBoard();
        placeBlocks({"g"}, "T", c.fixedRow, c.fixedColumn);
        placeBlocks({"B"}, c.letter, c.row, c.column);
        Sprite* leaving = blockAt(c.column, c.row);
        Sprite* front = queueBlock(c.queue, c.line, true);
        const engine::RefPtr<Sprite> back(queueBlock(c.queue, c.line, false));
        const std::size_t queued = board->staticBlocks->count();
        afterRemoval();
        // The front block moves back in 0.1 s, then the leaving block
        // crosses to the front slot in 0.3 s; no contact search follows.
        EXPECT_EQ(runUntilIdle(), 6 + 18);
        EXPECT_EQ(back->getParent(), nullptr);
        EXPECT_FALSE(board->staticBlocks->containsObject(back.get()));
        EXPECT_EQ(queueBlock(c.queue, c.line, false), front);
        EXPECT_EQ(field(front, "Front"), "0");
        EXPECT_EQ(queueBlock(c.queue, c.line, true), leaving);
        EXPECT_EQ(board->staticBlocks->getLastObject(), leaving);
        EXPECT_EQ(board->staticBlocks->count(), queued);
        EXPECT_EQ(board->dynamicBlocks->count(), 1u);
        EXPECT_EQ(field(leaving, "Front"), "1");
        EXPECT_EQ(field(leaving, "vector"), c.entered);
        // The fixed block lies in its line: the pass gives it its new arrow.
        EXPECT_EQ(field(leaving, "isMoving"), "YES");
        EXPECT_EQ(leaving->getFrameName(), std::string("blok_blue") + c.entered + ".png");
        EXPECT_EQ(board->launchDirection, 0);
        EXPECT_FALSE(board->boardBusy);
    }
}

TEST_F(Cascade, AnEdgeExitIntoALineWithoutFrontBlockStillEnds) {
    // A damaged saved board can leave a queue line without its front block.
    openBoard<game::Levels>();
    clearBoard();
    placeBlocks({"g"}, "T", 2, 5);
    placeBlocks({"B"}, "T", 5, 5);
    Sprite* leaving = blockAt(5, 5);
    Sprite* front = queueBlock(Queue::Top, 5, true);
    Sprite* back = queueBlock(Queue::Top, 5, false);
    board->staticBlocks->removeObject(front);
    board->boardNode().removeChild(front);
    afterRemoval();
    EXPECT_EQ(runUntilIdle(), 6 + 18);
    EXPECT_EQ(queueBlock(Queue::Top, 5, true), leaving);
    EXPECT_EQ(field(leaving, "Front"), "1");
    EXPECT_EQ(field(leaving, "vector"), "B");
    // Nothing made room, so the back block stays: the line is whole again.
    EXPECT_EQ(queueBlock(Queue::Top, 5, false), back);
    EXPECT_TRUE(board->staticBlocks->containsObject(back));
}

TEST_F(Cascade, TheLastBlockRemovedInACascadeEndsTheLevel) {
    openBoard<game::Levels>();
    clearBoard();
    // The launched red slides right into two reds: the board is empty.
    placeBlocks({"R..r", "...r"}, "R", 4);
    afterRemoval();
    runFrames(12);
    EXPECT_TRUE(board->clockStopped);  // at once, with the removal
    EXPECT_TRUE(board->boardBusy);
    EXPECT_FALSE(board->endShown);
    // When the group has gone the cascade ends: saved, then the level end.
    EXPECT_EQ(runUntilIdle(), 12);
    EXPECT_TRUE(board->endShown);
    EXPECT_FALSE(board->saveAfterSlide);
    EXPECT_EQ(settings().getIntegerForKey("BegLevelEnd1"), 1);
}

}  // namespace
