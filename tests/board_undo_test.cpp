/*
 * Undo of one landed launch, checked from both sides: what a press restores for each of the four
 * queues, and the states in which a press has to change nothing. The tests bring a block onto the
 * field with landLaunch, call goUndo directly and compare the board's two arrays, staticBlocks for
 * queue blocks and dynamicBlocks for landed ones, with what they held before. undoTag carries the
 * tag of the block to take back and is 0 once that is done. A queue line has two slots, told apart
 * by queueSlot's last argument: true is the front one, false the one behind it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/levels.h"
#include "engine/collections.h"
#include "engine/menu.h"
#include "tests/board_play_support.h"
#include "tests/board_support.h"
#include "tests/game_test.h"

namespace {

using game::Queue;
using testing_support::blockAt;
using testing_support::blockWithVector;
using testing_support::makeBoard;
using testing_support::record;

class Undo : public testing_support::GameTest {};

TEST_F(Undo, TakesBackALandedLaunchInEachDirection) {
    const struct {
        Queue queue;
        int line, column, row;
        const char* letter;
        bool frontJumps;      // the top queue's front block is put back at once
        bool frontLastInArray;  // it came into the queue after the refill was drawn
    } cases[] = {
        {Queue::Bottom, 3, 3, 2, "T", false, false},
        {Queue::Top, 2, 2, 8, "B", true, false},
        {Queue::Left, 5, 1, 5, "R", false, false},
        {Queue::Right, 2, 8, 2, "L", false, false},
        {Queue::Right, 7, 7, 7, "L", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.letter << " line " << c.line << (c.frontLastInArray ? " front last" : ""));
        // Platform and board are set up anew for each case, so blocks moved in one direction are
        // not met by the next.
        setUpPlatform();
        auto board = makeBoard<game::Levels>();
        runInScene(board.get());
        const game::BoardGeometry g = board->geometry();
        const engine::Vec2 frontSlot = g.queueSlot(c.queue, c.line, true);
        const engine::Vec2 backSlot = g.queueSlot(c.queue, c.line, false);
        engine::RefPtr<engine::Sprite> launched(testing_support::landLaunch(*board, c.queue, c.line, c.column, c.row));
        ASSERT_TRUE(launched);
        engine::RefPtr<engine::Sprite> front(blockAt(*board->staticBlocks, frontSlot));
        // The undo takes this block out of the board. The reference held here keeps it alive, so
        // its parent can still be read afterwards.
        engine::RefPtr<engine::Sprite> refill(blockAt(*board->staticBlocks, backSlot));
        ASSERT_TRUE(front && refill);
        if (c.frontLastInArray) {
            // Removing and adding again puts the front block at the end of the array. The undo
            // therefore has to find the refill by its slot: taking the last object for it would
            // throw out the front block. The reference in front keeps the block alive between the
            // two calls.
            board->staticBlocks->removeObject(front.get());
            board->staticBlocks->addObject(front.get());
        }
        const engine::RefPtr<engine::Sprite> next(blockWithVector(*board, "Z"));
        const engine::RefPtr<engine::Sprite> afterNext(blockWithVector(*board, "Z1"));
        const engine::Vec2 nextAt = next->getPosition();
        const engine::Vec2 afterNextAt = afterNext->getPosition();
        const std::size_t queued = board->staticBlocks->count();
        const std::size_t onBoard = board->dynamicBlocks->count();
        takeCalls();

        board->goUndo(nullptr);
        EXPECT_EQ(refill->getParent(), nullptr);
        EXPECT_FALSE(board->staticBlocks->containsObject(refill.get()));
        EXPECT_EQ(board->staticBlocks->getLastObject(), launched.get());
        EXPECT_FALSE(board->dynamicBlocks->containsObject(launched.get()));
        // The queue loses the refill and gains the launched block, so its count stays, while the
        // field has one block fewer.
        EXPECT_EQ(board->staticBlocks->count(), queued);
        EXPECT_EQ(board->dynamicBlocks->count(), onBoard - 1);
        EXPECT_EQ(record(*board, launched->getTag(), "Front"), "1");
        EXPECT_EQ(record(*board, launched->getTag(), "vector"), c.letter);
        // This is YES at once, 18 frames before the block is back in its slot, so it cannot tell
        // whether the block may be tapped yet. acceptsTaps answers that.
        EXPECT_EQ(record(*board, launched->getTag(), "isMoving"), "YES");
        EXPECT_EQ(record(*board, front->getTag(), "Front"), "0");
        EXPECT_EQ(record(*board, front->getTag(), "isCheckContact"), "NO");
        EXPECT_EQ(front->getPosition(), c.frontJumps ? backSlot : frontSlot);
        EXPECT_EQ(board->undoTag, 0);
        EXPECT_FALSE(board->itemUndo->isEnabled());
        EXPECT_EQ(takeCalls(), std::vector<std::string>{"sound click.wav"});

        // Taps wait for the 0.3 s return move.
        runFrames(17);
        // At 60 frames a second 0.3 s is 18 frames. After 17 the move still runs; the 18th ends it
        // with both blocks exactly on their slots and opens the board to taps.
        EXPECT_FALSE(board->acceptsTaps());
        runFrames(1);
        EXPECT_TRUE(board->acceptsTaps());
        EXPECT_EQ(launched->getPosition(), frontSlot);
        EXPECT_EQ(front->getPosition(), backSlot);

        // The previews are not taken back.
        EXPECT_EQ(blockWithVector(*board, "Z"), next.get());
        EXPECT_EQ(blockWithVector(*board, "Z1"), afterNext.get());
        EXPECT_EQ(next->getPosition(), nextAt);
        EXPECT_EQ(afterNext->getPosition(), afterNextAt);
    }
}

// A press while the launched block is still on its way, a second press, and
// a queue line without its refill block: nothing at all happens.
TEST_F(Undo, PressWithNothingToTakeBackDoesNothing) {
    auto board = makeBoard<game::Levels>();
    runInScene(board.get());
    const game::BoardGeometry g = board->geometry();

    // In flight: the launched block is still a queue block.
    engine::Sprite* flying = blockAt(*board->staticBlocks, g.queueSlot(Queue::Bottom, 4, true));
    // The state of a flight is set by hand: undo is armed with the tag of a block that
    // staticBlocks still holds.
    board->undoTag = flying->getTag();
    board->itemUndo->setEnabled(true);
    takeCalls();
    board->goUndo(nullptr);
    // The refused press is not used up: tag and button stay armed.
    EXPECT_EQ(board->undoTag, flying->getTag());
    EXPECT_TRUE(board->itemUndo->isEnabled());
    EXPECT_EQ(flying->getPosition(), g.queueSlot(Queue::Bottom, 4, true));

    engine::Sprite* launched = testing_support::landLaunch(*board, Queue::Bottom, 4, 4, 1);
    board->goUndo(nullptr);
    runSeconds(0.3f);
    takeCalls();
    const std::vector<engine::Sprite*> queueAfterUndo = testing_support::blocksOf(*board->staticBlocks);
    board->goUndo(nullptr);
    // Comparing the pointers shows the same blocks in the same order, which equal counts would
    // not.
    EXPECT_EQ(testing_support::blocksOf(*board->staticBlocks), queueAfterUndo);

    launched = testing_support::landLaunch(*board, Queue::Left, 6, 0, 6);
    engine::Sprite* refill = blockAt(*board->staticBlocks, g.queueSlot(Queue::Left, 6, false));
    board->staticBlocks->removeObject(refill);
    const std::size_t onBoard = board->dynamicBlocks->count();
    board->goUndo(nullptr);
    // The missing refill has to be noticed before anything is changed. Otherwise the launched
    // block would already be off the field, or the undo disarmed, when the press is given up.
    EXPECT_EQ(board->dynamicBlocks->count(), onBoard);
    EXPECT_EQ(board->undoTag, launched->getTag());
    EXPECT_TRUE(board->itemUndo->isEnabled());
    EXPECT_TRUE(takeCalls().empty());
}

}  // namespace
