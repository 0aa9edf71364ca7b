// Contact groups where a block comes to rest, and their removal.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "board/levels.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "tests/board_fixture.h"
#include "tests/board_support.h"

namespace {

using testing_support::blocksOf;

class Contact : public testing_support::BoardFixture {
protected:
    // Lands the one upper-case block of `rows` (the bottom rows of the
    // board) as a launch from below would, and runs the move to its end;
    // the level's score stands at `score` before the landing.
    void land(const std::vector<std::string>& rows, int score = 0) {
        setUpPlatform();
        openBoard<game::Levels>();
        clearBoard();
        placeBlocks({"g"}, "T", 9, 9);  // far away, so the board never empties
        placeBlocks(rows, "T");
        engine::Sprite* landed = nullptr;
        for (engine::Sprite* b : blocksOf(*board->dynamicBlocks)) {
            if (field(b, "isMoving") == "YES") landed = b;
        }
        ASSERT_NE(landed, nullptr);
        board->movingTag = landed->getTag();
        board->boardBusy = true;
        board->undoTag = landed->getTag();
        board->itemUndo->setEnabled(true);
        board->levelScore = score;
        takeCalls();
        board->initBlockContact(nullptr);
    }
    // The bottom rows of `cells()`, as many as `rows` has.
    std::string bottom(std::size_t rows) const {
        const std::string all = cells();
        return all.substr(all.size() - rows * 11);
    }
};

TEST_F(Contact, GroupShapesTheirEntriesAndScores) {
    const struct {
        const char* name;
        std::vector<std::string> rows;
        int score;  // the square of the entry count
        std::vector<std::string> left;
    } cases[] = {
        {"three in a line", {"Rrr"}, 9, {"..."}},
        {"four in a line, from one end", {"Rrrr"}, 9, {"...r"}},
        {"the middle of five", {"rrRrr"}, 25, {"....."}},
        // The far corner is reached through both cells between: 5 entries.
        {"a 2 x 2 square", {"rr", "Rr"}, 25, {"..", ".."}},
        // Entered from below at the middle of the bottom row: the two far
        // corners are three steps away.
        {"a 3 x 3 square", {"rrr", "rrr", "rRr"}, 81, {"r.r", "...", "..."}},
        {"an L of three", {"r.", "Rr"}, 9, {"..", ".."}},
        {"a diagonal only", {"r.r", ".R.", "r.r"}, 0, {"r.r", ".R.", "r.r"}},
        {"two", {"Rr"}, 0, {"Rr"}},
        {"another colour between", {"Rgr"}, 0, {"Rgr"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        land(c.rows);
        EXPECT_EQ(board->levelScore, c.score);
        EXPECT_EQ(board->scoreLabel->getString(), std::to_string(c.score));
        const std::vector<std::string> calls = takeCalls();
        const bool removed = c.score > 0;
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "sound delete.wav"), removed ? 1 : 0);
        EXPECT_EQ(board->undoTag != 0, !removed) << "a removal cancels the undo";
        EXPECT_EQ(board->boardBusy, removed) << "without a group the move ends at once";
        EXPECT_EQ(board->contactGroup->count(), 0u);
        EXPECT_EQ(runUntilIdle(), removed ? 12 : 0);
        std::string expected;
        for (const std::string& row : c.left) expected += row + std::string(10 - row.size(), '.') + "\n";
        EXPECT_EQ(bottom(c.left.size()), expected);
        for (engine::Sprite* b : blocksOf(*board->dynamicBlocks)) EXPECT_EQ(field(b, "isCheckContact"), "NO");
    }
}

TEST_F(Contact, TheScoreStopsAtTheIntLimit) {
    // A stored score near the limit: the group's points do not wrap it.
    land({"Rrr"}, INT_MAX - 3);
    EXPECT_EQ(board->levelScore, INT_MAX);
    EXPECT_EQ(board->scoreLabel->getString(), std::to_string(INT_MAX));
}

TEST_F(Contact, ARemovalShrinksAndFadesTheBlocksAndDeletesTheirRecords) {
    land({"Rrr"});
    const auto children = board->boardNode().getChildren().size();
    EXPECT_EQ(board->dynamicBlocks->count(), 1u);  // the far block
    EXPECT_EQ(board->blockRecords->valueForKey("tag" + std::to_string(board->movingTag) + "_Color")->str(), "");
    runFrames(6);
    // Halfway: faded out, still shrinking, still on the board.
    EXPECT_EQ(board->boardNode().getChildren().size(), children);
    int faded = 0;
    for (const engine::Sprite* b : testing_support::childrenOf<engine::Sprite>(board->boardNode())) {
        if (b->getOpacity() != 0) continue;
        ++faded;
        EXPECT_GT(b->getScale(), 0.3f);
        EXPECT_LT(b->getScale(), 1.0f);
    }
    EXPECT_EQ(faded, 3);
    runFrames(6);
    EXPECT_EQ(board->boardNode().getChildren().size(), children - 3);
    EXPECT_FALSE(board->boardBusy);
}

TEST_F(Contact, TheSearchAtAFullCrossReachesThirteenCellsAndCountsSeventeen) {
    // Every cell within two steps of the centre holds the colour, which
    // cannot happen in play; the corners beyond stay.
    land({
        "r.r.r",
        ".rrr.",
        "rrRrr",
        ".rrr.",
        "r.r.r",
    });
    EXPECT_EQ(board->levelScore, 17 * 17);
    runUntilIdle();
    EXPECT_EQ(bottom(5), "r...r.....\n"
                         "..........\n"
                         "..........\n"
                         "..........\n"
                         "r...r.....\n");
}

}  // namespace
