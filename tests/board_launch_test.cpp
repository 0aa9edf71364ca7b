// A tap on the board: refusals, the target cell, the timeline of a launch
// and the refill of the previews.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "board/levels.h"
#include "engine/menu.h"
#include "tests/board_fixture.h"
#include "tests/board_support.h"

namespace {

using engine::Sprite;
using engine::Vec2;
using game::Queue;
using testing_support::blocksOf;

class Launch : public testing_support::BoardFixture {
protected:
    // A board of one green block at (4, 6); the bottom queue's line 4 can
    // launch. The clock runs and an earlier launch could be undone.
    void openOneBlockBoard() {
        setUpPlatform();
        openBoard<game::Levels>();
        clearBoard();
        placeBlocks({"g"}, "T", 6, 4);
        board->Static_isMoving();
        board->clockStopped = false;
        board->undoTag = 99;
        board->itemUndo->setEnabled(true);
        takeCalls();
    }
    bool played(const std::string& sound) {
        const auto calls = takeCalls();
        return std::find(calls.begin(), calls.end(), "sound " + sound) != calls.end();
    }
    static Vec2 above(const Vec2& p, float dy) { return Vec2(p.x, p.y + dy); }
};

TEST_F(Launch, RefusedTapsStopTheClockAndCancelTheUndo) {
    struct Case {
        const char* name;
        // Prepares the board and gives the point tapped.
        std::function<Vec2(Launch&)> prepare;
        bool blockSound;  // the refusal comes after the launch has begun
    };
    const Case cases[] = {
        {"empty space", [](Launch& t) { return t.cell(0, 0); }, false},
        {"a back block", [](Launch& t) { return t.slot(Queue::Bottom, 4, false); }, false},
        {"a preview",
         [](Launch& t) { return blocksOf(*t.board->staticBlocks).back()->getPosition(); }, false},
        {"a front block without arrow", [](Launch& t) { return t.slot(Queue::Bottom, 3, true); }, false},
        {"an arrow whose first cell was taken since",
         [](Launch& t) {
             t.placeBlocks({"r"}, "T", 0, 4);
             return t.slot(Queue::Bottom, 4, true);
         },
         true},
        {"an arrow whose line was emptied since",
         [](Launch& t) {
             t.clearBoard();
             t.placeBlocks({"g"}, "T", 0, 9);  // elsewhere, so no level end
             return t.slot(Queue::Bottom, 4, true);
         },
         true},
        {"an arrow without a block behind it",
         [](Launch& t) {
             Sprite* back = t.queueBlock(Queue::Bottom, 4, false);
             t.board->staticBlocks->removeObject(back);
             t.board->boardNode().removeChild(back);
             return t.slot(Queue::Bottom, 4, true);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openOneBlockBoard();
        const Vec2 at = c.prepare(*this);
        const std::string before = cells();
        const std::size_t queued = board->staticBlocks->count();
        tap(at.x, at.y);
        EXPECT_TRUE(board->clockStopped);
        EXPECT_FALSE(board->boardBusy);
        EXPECT_EQ(board->undoTag, 0);
        EXPECT_FALSE(board->itemUndo->isEnabled());
        EXPECT_EQ(played("block.wav"), c.blockSound);
        runFrames(30);
        EXPECT_EQ(cells(), before);
        EXPECT_EQ(board->staticBlocks->count(), queued);
        EXPECT_EQ(board->launchDirection, 0);
    }
}

TEST_F(Launch, ATapDuringAMoveChangesNothing) {
    openOneBlockBoard();
    board->boardBusy = true;
    tapOn(queueBlock(Queue::Bottom, 4, true));
    EXPECT_FALSE(board->clockStopped);
    EXPECT_EQ(board->undoTag, 99);
    EXPECT_TRUE(board->itemUndo->isEnabled());
    EXPECT_TRUE(takeCalls().empty());
}

TEST_F(Launch, TheEdgeOfAFrontBlockHitsIt) {
    openOneBlockBoard();
    const Sprite* front = queueBlock(Queue::Bottom, 4, true);
    const engine::Rect box = front->getBoundingBox();
    tap(box.origin.x + box.size.width, box.origin.y + box.size.height);
    EXPECT_TRUE(board->boardBusy);
    EXPECT_EQ(board->movingTag, front->getTag());
}

TEST_F(Launch, TheBlockStopsBeforeTheNearestBoardBlockInItsLine) {
    struct Case {
        Queue queue;
        int line;
        std::vector<std::string> rows;  // the whole board, top row first
        int column, row;                // where the launched block lands
    } const cases[] = {
        // Up column 4: row 6 is nearest, whatever lies above it.
        {Queue::Bottom, 4, {"", "....g", "", "....g", "", "", "", "", "", ""}, 4, 5},
        // Down column 2: the highest block is nearest.
        {Queue::Top, 2, {"", "", "..g", "", "", "", "", "", "..g", ""}, 2, 8},
        // Right along row 3.
        {Queue::Left, 3, {"", "", "", "", "", "", ".....g..g", "", "", ""}, 4, 3},
        // Left along row 9: the block in column 3 is nearest.
        {Queue::Right, 9, {"g..g", "", "", "", "", "", "", "", "", ""}, 4, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "queue " << static_cast<int>(c.queue) << " line " << c.line);
        setUpPlatform();
        openBoard<game::Levels>();
        clearBoard();
        placeBlocks(c.rows);
        board->Static_isMoving();
        Sprite* launched = queueBlock(c.queue, c.line, true);
        tapOn(launched);
        EXPECT_EQ(board->targetPos, cell(c.column, c.row));
        EXPECT_EQ(runUntilIdle(), 24);
        EXPECT_EQ(blockAt(c.column, c.row), launched);
    }
}

TEST_F(Launch, TimelineOfOneLaunch) {
    openOneBlockBoard();
    Sprite* launched = queueBlock(Queue::Bottom, 4, true);
    Sprite* behind = queueBlock(Queue::Bottom, 4, false);
    const std::vector<Sprite*> previews = {blocksOf(*board->staticBlocks)[80], blocksOf(*board->staticBlocks)[81]};
    const Vec2 front = launched->getPosition();

    // At the tap: the launch has begun, nothing has moved yet.
    tapOn(launched);
    EXPECT_TRUE(played("block.wav"));
    EXPECT_TRUE(board->boardBusy);
    EXPECT_FALSE(board->clockStopped);
    EXPECT_EQ(board->undoTag, launched->getTag());
    EXPECT_TRUE(board->itemUndo->isEnabled());
    EXPECT_EQ(board->launchDirection, 1);
    EXPECT_EQ(board->movingTag, launched->getTag());
    EXPECT_EQ(board->touchedPos, front);
    EXPECT_EQ(board->vacatedSlot, behind->getPosition());
    EXPECT_EQ(board->targetPos, cell(4, 5));
    EXPECT_EQ(field(behind, "Front"), "1");
    EXPECT_EQ(field(launched, "Front"), "1");

    // 0.2 s: the block behind is in the front slot, the refill has run and
    // the launched block is about to fly.
    runFrames(11);
    EXPECT_NE(behind->getPosition(), front);
    EXPECT_EQ(field(previews[0], "vector"), "Z");
    runFrames(1);
    EXPECT_EQ(behind->getPosition(), front);
    EXPECT_EQ(launched->getPosition(), front);
    EXPECT_EQ(field(previews[0], "vector"), "T");
    EXPECT_EQ(board->launchDirection, 0);

    // 0.4 s: landed, with no group the move is over.
    runFrames(11);
    EXPECT_NE(launched->getPosition(), cell(4, 5));
    EXPECT_TRUE(board->boardBusy);
    runFrames(1);
    EXPECT_EQ(launched->getPosition(), cell(4, 5));
    EXPECT_FALSE(board->boardBusy);
    EXPECT_TRUE(board->dynamicBlocks->containsObject(launched));
    EXPECT_FALSE(board->staticBlocks->containsObject(launched));
    EXPECT_EQ(field(launched, "Front"), "0");
    EXPECT_EQ(field(launched, "isMoving"), "YES");
    EXPECT_EQ(field(launched, "vector"), "T");
    EXPECT_EQ(launched->getFrameName(), "blok_redT.png");
    // Recomputed: the line's new front block can launch again.
    EXPECT_EQ(field(behind, "isMoving"), "YES");
    EXPECT_EQ(board->undoTag, launched->getTag());
    EXPECT_FALSE(played("delete.wav"));
}

TEST_F(Launch, TheSoundIsOffWhenTheBoardWasBuiltWithoutIt) {
    openOneBlockBoard();
    board->isSound = false;  // as a board built with "Sound" 1
    tapOn(queueBlock(Queue::Bottom, 4, true));
    EXPECT_TRUE(board->boardBusy);
    EXPECT_FALSE(played("block.wav"));
}

TEST_F(Launch, TheRefillMovesThePreviewsOnAndDrawsANewOne) {
    // 82 draws make the new board; the refill takes the 83rd: 3 is green.
    std::vector<std::uint32_t> numbers(82, 0);
    numbers[80] = 4;  // "Z" blue
    numbers[81] = 1;  // "Z1" orange
    numbers.push_back(3);
    openBoard<game::Levels>(numbers);
    clearBoard();
    placeBlocks({"g"}, "T", 6, 4);
    board->Static_isMoving();
    const int tags = board->tagCounter;
    const std::vector<Sprite*> previews = {blocksOf(*board->staticBlocks)[80], blocksOf(*board->staticBlocks)[81]};
    const game::BoardGeometry g = board->geometry();

    tapOn(queueBlock(Queue::Left, 6, true));
    runFrames(12);
    // The next preview is the left queue's new back block in row 6.
    EXPECT_EQ(previews[0]->getPosition(), g.queueSlot(Queue::Left, 6, false));
    EXPECT_EQ(previews[0]->getScale(), 1.0f);
    EXPECT_EQ(previews[0]->getFrameName(), "blok_blue.png");
    EXPECT_EQ(field(previews[0], "vector"), "R");
    EXPECT_EQ(field(previews[0], "Front"), "0");
    EXPECT_EQ(field(previews[0], "isMoving"), "NO");
    // The one after it is promoted and grows from 0.3 to 0.9.
    EXPECT_EQ(field(previews[1], "vector"), "Z");
    EXPECT_EQ(previews[1]->getPosition(), g.promotedPreviewPlace());
    EXPECT_EQ(previews[1]->getScale(), 0.3f);
    // A new one after next, of the drawn colour, takes the next tag.
    EXPECT_EQ(board->tagCounter, tags + 1);
    const Sprite* made = blocksOf(*board->staticBlocks).back();
    EXPECT_EQ(made->getTag(), tags + 1);
    EXPECT_EQ(made->getFrameName(), "blok_green.png");
    EXPECT_EQ(made->getPosition(), g.afterNextPreviewPlace());
    EXPECT_EQ(made->getScale(), 0.7f);
    EXPECT_EQ(field(made, "vector"), "Z1");
    EXPECT_EQ(field(made, "Color"), "4");
    runFrames(12);
    EXPECT_EQ(previews[1]->getScale(), 0.9f);
    EXPECT_EQ(board->staticBlocks->count(), 82u);  // one launched, one made
}

}  // namespace
