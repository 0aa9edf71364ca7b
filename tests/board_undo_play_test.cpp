// Undo after a real launch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/levels.h"
#include "engine/collections.h"
#include "engine/menu.h"
#include "tests/board_fixture.h"

namespace {

using game::Queue;

class UndoAfterALaunch : public testing_support::BoardFixture {};

// The launched block glides back; a tap on it or on the block it pushes
// back, while they move, launches nothing; the launchability pass at the
// end of the move gives the block its arrow again.
TEST_F(UndoAfterALaunch, TapsWaitForTheReturnMove) {
    openBoard<game::Levels>();
    clearBoard();
    placeBlocks({"b"}, "T", 6, 5);
    board->Static_isMoving();
    engine::Sprite* launched = queueBlock(Queue::Bottom, 5, true);
    engine::Sprite* behind = queueBlock(Queue::Bottom, 5, false);
    ASSERT_TRUE(launched && behind);
    ASSERT_EQ(field(launched, "isMoving"), "YES");
    tapOn(launched);
    ASSERT_GE(runUntilIdle(), 0);
    ASSERT_EQ(launched->getPosition(), cell(5, 5));
    ASSERT_TRUE(board->itemUndo->isEnabled());

    board->goUndo(board->itemUndo);
    runFrames(9);
    takeCalls();
    tapOn(launched);
    tapOn(behind);
    runSeconds(1.0f);
    for (const std::string& call : takeCalls()) EXPECT_NE(call, "sound block.wav");
    EXPECT_FALSE(board->boardBusy);
    EXPECT_EQ(launched->getPosition(), slot(Queue::Bottom, 5, true));
    EXPECT_EQ(behind->getPosition(), slot(Queue::Bottom, 5, false));
    EXPECT_EQ(cells().find_first_not_of(".b\n"), std::string::npos) << cells();
    EXPECT_EQ(field(launched, "isMoving"), "YES");
    EXPECT_EQ(field(behind, "isMoving"), "NO");
    EXPECT_EQ(launched->getFrameName(), "blok_redT.png");
    EXPECT_TRUE(board->acceptsTaps());

    // Once the move has ended the block launches again.
    tapOn(launched);
    EXPECT_EQ(takeCalls(), std::vector<std::string>{"sound block.wav"});
}

}  // namespace
