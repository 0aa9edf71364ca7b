// When a played board writes its saved board, and when it no longer does.
#include <gtest/gtest.h>

#include <string>

#include "board/levels.h"
#include "engine/collections.h"
#include "engine/menu.h"
#include "engine/settings_store.h"
#include "tests/board_fixture.h"

namespace {

using game::Queue;

class PlaySaves : public testing_support::BoardFixture {
protected:
    engine::RefPtr<engine::Dictionary> savedFile() {
        return engine::RefPtr<engine::Dictionary>(
            engine::Dictionary::createWithContentsOfFile(dataDir() + "/begin.plist"));
    }
};

// Two red board blocks and a red launch from the bottom queue: a group of
// three, removed. With `extra` one more block stays on the board.
void setUpAGroup(PlaySaves& t, bool extra) {
    t.openBoard<game::Levels>();
    t.clearBoard();
    t.placeBlocks({"rr", extra ? ".b" : ".."}, "T", 4, 4);
    t.board->Static_isMoving();
}

TEST_F(PlaySaves, OnlyAMoveThatRemovesSaves) {
    setUpAGroup(*this, true);
    // From the right into row 4: the red stops beside the blue block.
    tapOn(queueBlock(Queue::Right, 4, true));
    ASSERT_GE(runUntilIdle(), 0);
    EXPECT_EQ(savedFile()->count(), 0u);
    EXPECT_FALSE(settings().hasKey("BegLev1_LevCount"));

    tapOn(queueBlock(Queue::Bottom, 4, true));
    ASSERT_GE(runUntilIdle(), 0);
    EXPECT_GT(savedFile()->count(), 0u);
    EXPECT_EQ(settings().getIntegerForKey("BegLev1_LevCount"), board->levelScore);
}

// The save of the winning move holds queue blocks only: the next board of
// the set is a new one, and the file stays as it is.
TEST_F(PlaySaves, TheWinningMoveSaveIsNotRestored) {
    setUpAGroup(*this, false);
    tapOn(queueBlock(Queue::Bottom, 4, true));
    ASSERT_GE(runUntilIdle(), 0);
    ASSERT_TRUE(board->endShown);
    const std::string winning = readDataFile("begin.plist");
    ASSERT_GT(savedFile()->count(), 0u);

    engine::RefPtr<game::Levels> next(game::Levels::create());
    ASSERT_TRUE(next);
    EXPECT_EQ(next->begLevel, 2);
    EXPECT_FALSE(next->endShown);
    EXPECT_GE(next->dynamicBlocks->count(), 5u);
    EXPECT_EQ(readDataFile("begin.plist"), winning);
}

// A restart asked for while a removal runs: the move stops, and its save
// never comes to undo the restart.
TEST_F(PlaySaves, ARestartIsNotUndoneByTheMoveThatWasRunning) {
    setUpAGroup(*this, true);
    tapOn(queueBlock(Queue::Bottom, 4, true));
    runSeconds(0.5f);  // landed; the group is going
    ASSERT_TRUE(board->boardBusy);
    const engine::RefPtr<engine::Node> kept(&board->boardNode());  // the new board releases it
    board->goResetYes(board->itemYes);
    runSeconds(2.0f);
    EXPECT_EQ(savedFile()->count(), 0u);
    EXPECT_EQ(settings().getIntegerForKey("BegLev1_LevCount"), 0);
    EXPECT_FALSE(board->endShown);
}

}  // namespace
