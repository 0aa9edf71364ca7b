/*
 * Saves a prepared Beginner level 3 board to begin.plist, then checks the file's keys, the boards
 * built from it, and what damaged files and failing writes lead to. playedBoard sets the state by
 * hand, goSaveLevel writes it, and a later makeBoard restores it while the board is being created.
 * The save is split: blocks and tag counter go to the plist, clock and score to the settings. The
 * tests tell a restored board from a new one by its tag counter or by the missing red block.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "board/board_text.h"
#include "board/levels.h"
#include "board/saved_board.h"
#include "engine/collections.h"
#include "engine/file_utils.h"
#include "engine/settings_store.h"
#include "tests/board_play_support.h"
#include "tests/board_support.h"
#include "tests/game_test.h"

namespace {

using game::Queue;
using testing_support::blocksOf;
using testing_support::makeBoard;

// The tag counter of the played board: a new board never reaches it, so a
// board that has it was restored.
constexpr int kPlayedTagCounter = 777;

class SavedBoard : public testing_support::GameTest {
protected:
    // Beginner level 3: a launch from the bottom queue's line 3 landed in
    // row 2, then the red base block went with a group worth 9 points; the
    // clock reads 02:17.
    engine::RefPtr<game::Levels> playedBoard() {
        // Stored before makeBoard because the board takes its level while it is built; the
        // BegLev3_ keys checked later follow from it.
        settings().setIntegerForKey("BegLevel", 3);
        auto board = makeBoard<game::Levels>();
        testing_support::landLaunch(*board, Queue::Bottom, 3, 3, 2);
        // Comes after the launch, since the removal cancels the undo that landLaunch offers; it
        // also adds the 9 points to levelScore.
        testing_support::removeBoardBlock(*board, 4, 6, 9);
        // landLaunch takes the new preview's tag from ++tagCounter, so the marker goes in
        // afterwards. Set earlier, it would end up as 778.
        board->tagCounter = kPlayedTagCounter;
        board->minUnits = 2;
        board->secTens = 1;
        board->secUnits = 7;
        board->saveAfterSlide = true;
        board->Static_isMoving();
        return board;
    }

    engine::RefPtr<engine::Dictionary> savedFile(const char* name = "begin.plist") {
        return engine::RefPtr<engine::Dictionary>(engine::Dictionary::createWithContentsOfFile(dataDir() + "/" + name));
    }

    static std::string text(const engine::Dictionary& d, const std::string& key) { return d.valueForKey(key)->str(); }
};

// The blocks of an array as "tag@x,y" in array order.
std::vector<std::string> placesOf(const engine::Array& blocks) {
    // The casts drop the fraction, so a preview saved at x 35.333332 and restored at 35 reads "35"
    // both times. Array order counts, as callers compare whole vectors.
    std::vector<std::string> out;
    for (const engine::Sprite* b : blocksOf(blocks)) {
        out.push_back(std::to_string(b->getTag()) + "@" + std::to_string(static_cast<int>(b->getPositionX())) + "," +
                      std::to_string(static_cast<int>(b->getPositionY())));
    }
    return out;
}

TEST_F(SavedBoard, SaveWritesTheBoardToTheLetter) {
    auto board = playedBoard();
    const int flushes = settings().flushCount();
    board->goSaveLevel();
    EXPECT_FALSE(board->saveAfterSlide);

    auto saved = savedFile();
    const std::size_t s = board->staticBlocks->count();
    const std::size_t d = board->dynamicBlocks->count();
    ASSERT_EQ(s, 82u);
    // Two keys serve the whole file, count and max_tag. A block adds nine: dictag, dictip and the
    // seven fields X, Y, Color, Front, vector, isMoving and isCheckContact, so the 82 static
    // blocks alone take 738.
    EXPECT_EQ(saved->count(), 2 + 9 * (s + d));
    EXPECT_EQ(text(*saved, "count"), std::to_string(s + d));
    EXPECT_EQ(text(*saved, "max_tag"), "777");
    // Entry 1 is the bottom queue's back block of line 0.
    EXPECT_EQ(text(*saved, "dictag1"), "1");
    EXPECT_EQ(text(*saved, "dictip1"), "stat");
    EXPECT_EQ(text(*saved, "tag1_X"), "61.000000");
    EXPECT_EQ(text(*saved, "tag1_Y"), "97.000000");
    EXPECT_EQ(text(*saved, "tag1_vector"), "T");
    EXPECT_EQ(text(*saved, "tag1_Front"), "0");
    EXPECT_EQ(text(*saved, "tag1_isMoving"), "NO");
    EXPECT_EQ(text(*saved, "tag1_isCheckContact"), "NO");
    // The new preview after next, at its fractional place.
    const std::string z1 = std::to_string(testing_support::blockWithVector(*board, "Z1")->getTag());
    // landLaunch appended this preview last, so it closes the static entries as number 82 and the
    // board blocks start at 83.
    EXPECT_EQ(text(*saved, "dictag" + std::to_string(s)), z1);
    EXPECT_EQ(text(*saved, "tag" + z1 + "_X"), "35.333332");
    EXPECT_EQ(text(*saved, "tag" + z1 + "_Y"), "372.000000");
    EXPECT_EQ(text(*saved, "tag" + z1 + "_vector"), "Z1");
    // The board blocks follow; the launched block is the last of them.
    const std::string last = std::to_string(s + d);
    EXPECT_EQ(text(*saved, "dictip" + std::to_string(s + 1)), "dyn");
    EXPECT_EQ(text(*saved, "dictip" + last), "dyn");
    const std::string launched = text(*saved, "dictag" + last);
    EXPECT_EQ(text(*saved, "tag" + launched + "_X"), "127.000000");
    EXPECT_EQ(text(*saved, "tag" + launched + "_Y"), "185.000000");
    EXPECT_EQ(text(*saved, "tag" + launched + "_vector"), "T");
    EXPECT_EQ(text(*saved, "tag" + launched + "_isMoving"), "YES");
    EXPECT_EQ(text(*saved, "tag" + launched + "_Front"), "0");

    EXPECT_EQ(settings().getIntegerForKey("BegLev3_tmSecEd"), 7);
    EXPECT_EQ(settings().getIntegerForKey("BegLev3_tmSecDes"), 1);
    EXPECT_EQ(settings().getIntegerForKey("BegLev3_tmMinEd"), 2);
    // The clock is stored digit by digit; playedBoard leaves the tens of minutes alone, hence 0.
    EXPECT_EQ(settings().getIntegerForKey("BegLev3_tmMinDes"), 0);
    EXPECT_EQ(settings().getIntegerForKey("BegLev3_LevCount"), 9);
    EXPECT_EQ(settings().flushCount(), flushes + 1);
}

// What a board restored from `played`'s save must show.
void expectSameBoard(const game::BoardRules& loaded, const game::BoardRules& played) {
    EXPECT_EQ(game::drawBoard(loaded), game::drawBoard(played));
    // New tags come from ++tagCounter, so a counter restored too low could hand out a tag whose
    // record is already in use.
    EXPECT_EQ(loaded.tagCounter, kPlayedTagCounter);
    EXPECT_EQ(placesOf(*loaded.staticBlocks), placesOf(*played.staticBlocks));
    EXPECT_EQ(placesOf(*loaded.dynamicBlocks), placesOf(*played.dynamicBlocks));
    for (const engine::Array* array : {played.staticBlocks.get(), played.dynamicBlocks.get()}) {
        for (const engine::Sprite* b : blocksOf(*array)) {
            // X and Y are left out because placesOf has compared them, without the fraction that a
            // restored preview loses.
            for (const char* f : {"Color", "Front", "vector", "isMoving", "isCheckContact"}) {
                EXPECT_EQ(testing_support::record(loaded, b->getTag(), f), testing_support::record(played, b->getTag(), f))
                    << b->getTag() << " " << f;
            }
        }
    }
    // Previews come back at scale 1 on the whole number below; the launched
    // block shows its arrow at once.
    engine::Sprite* afterNext = testing_support::blockWithVector(loaded, "Z1");
    ASSERT_NE(afterNext, nullptr);
    EXPECT_EQ(afterNext->getPosition(), engine::Vec2(35, 372));
    // landLaunch left this preview at 0.7 and the next one at 0.9. Scale is not among the saved
    // fields, so neither value can come back.
    EXPECT_EQ(afterNext->getScale(), 1.0f);
    EXPECT_EQ(testing_support::blockWithVector(loaded, "Z")->getScale(), 1.0f);
    const engine::Sprite* launched = blocksOf(*loaded.dynamicBlocks).back();
    EXPECT_EQ(launched->getFrameName(),
              game::arrowFrame(game::recordInt(*loaded.blockRecords, launched->getTag(), "Color"), "T"));
}

TEST_F(SavedBoard, LoadGivesBackTheSameBoardInEitherDesign) {
    auto played = playedBoard();
    played->goSaveLevel();
    {
        SCOPED_TRACE("Levels");
        auto loaded = makeBoard<game::Levels>();
        ASSERT_TRUE(loaded);
        expectSameBoard(*loaded, *played);
    }
    {
        SCOPED_TRACE("LevelsN");
        // Reads the same begin.plist again, so the first load must have left it usable.
        auto loaded = makeBoard<game::LevelsN>();
        ASSERT_TRUE(loaded);
        expectSameBoard(*loaded, *played);
    }
}

// The played board lost the red base block; a new board has it.
bool isNewBoard(const game::BoardRules& board) {
    // blockAt compares positions exactly, and the check holds for Beginner level 3, whose new
    // board has a block on this cell.
    const engine::Vec2 red = game::cellCentre(board.gridOrigin, board.blockSize, 4, 6);
    return testing_support::blockAt(*board.dynamicBlocks, red) != nullptr;
}

TEST_F(SavedBoard, DamagedSavedBoardsGiveANewBoardAndStayAsTheyAre) {
    playedBoard()->goSaveLevel();
    const std::string good = readDataFile("begin.plist");
    // Applies one change to the file on disk and returns its new bytes. It starts from whatever
    // begin.plist holds at that moment, so the cases must run one by one from the loop, after the
    // good file is back.
    auto rewrite = [&](const std::function<void(engine::Dictionary&)>& damage) {
        engine::RefPtr<engine::Dictionary> d(engine::Dictionary::createWithContentsOfFile(dataDir() + "/begin.plist"));
        damage(*d);
        EXPECT_TRUE(d->writeToFile(dataDir() + "/begin.plist"));
        return readDataFile("begin.plist");
    };
    auto set = [](engine::Dictionary& d, const std::string& key, const std::string& value) {
        d.setObject(engine::String::create(value), key);
    };
    // Moves all keys of tag 2 to another tag, named by entry 2.
    auto retag = [&](engine::Dictionary& d, const std::string& tag) {
        // All seven fields move and dictag2 follows, while dictip2 goes by entry number and stays.
        // The entry remains complete, so the tag value is the single thing wrong with it.
        for (const char* f : {"X", "Y", "Color", "Front", "vector", "isMoving", "isCheckContact"}) {
            set(d, "tag" + tag + "_" + f, d.valueForKey(std::string("tag2_") + f)->str());
            d.removeObjectForKey(std::string("tag2_") + f);
        }
        set(d, "dictag2", tag);
    };
    auto winningMoveSave = [&]() {
        // The loop has just put the good save back; left there, playedBoard would restore it and
        // play a second launch on top.
        writeDataFile("begin.plist", "");  // played from a new board
        auto board = playedBoard();
        // With the board blocks gone the save has "stat" entries only: well formed, but with
        // nothing left to clear.
        while (board->dynamicBlocks->count() > 0) {
            auto* block = static_cast<engine::Node*>(board->dynamicBlocks->getLastObject());
            board->removeChild(block, true);
            board->dynamicBlocks->removeObject(block);
        }
        board->goSaveLevel();
        return readDataFile("begin.plist");
    };

    // Several values sit on a limit. 2147483647 is the largest 32-bit int and 99999999999999 is
    // beyond it; 0 and 8 lie just outside the seven colours. A max_tag of 50 is too low because
    // more than 82 blocks with distinct positive tags need at least one tag above 82.
    const struct {
        const char* name;
        std::function<std::string()> file;
    } cases[] = {
        {"count one more than the entries",
         [&] { return rewrite([&](auto& d) { set(d, "count", std::to_string(d.valueForKey("count")->intValue() + 1)); }); }},
        {"huge count", [&] { return rewrite([&](auto& d) { set(d, "count", "2147483647"); }); }},
        {"count beyond int", [&] { return rewrite([&](auto& d) { set(d, "count", "99999999999999"); }); }},
        {"a record key missing", [&] { return rewrite([](auto& d) { d.removeObjectForKey("tag5_isCheckContact"); }); }},
        {"an entry's kind missing", [&] { return rewrite([](auto& d) { d.removeObjectForKey("dictip7"); }); }},
        {"a tag that is no number", [&] { return rewrite([&](auto& d) { set(d, "dictag5", "five"); }); }},
        {"a position that is no number", [&] { return rewrite([&](auto& d) { set(d, "tag2_X", "left"); }); }},
        {"colour 0", [&] { return rewrite([&](auto& d) { set(d, "tag2_Color", "0"); }); }},
        {"colour 8", [&] { return rewrite([&](auto& d) { set(d, "tag2_Color", "8"); }); }},
        {"kind neither stat nor dyn", [&] { return rewrite([&](auto& d) { set(d, "dictip2", "board"); }); }},
        {"unknown direction letter", [&] { return rewrite([&](auto& d) { set(d, "tag2_vector", "Q"); }); }},
        {"isMoving neither YES nor NO", [&] { return rewrite([&](auto& d) { set(d, "tag2_isMoving", "maybe"); }); }},
        {"two entries name one tag", [&] { return rewrite([&](auto& d) { set(d, "dictag2", "3"); }); }},
        {"tag 0", [&] { return rewrite([&](auto& d) { retag(d, "0"); }); }},
        {"negative tag", [&] { return rewrite([&](auto& d) { retag(d, "-2"); }); }},
        {"max_tag below a tag", [&] { return rewrite([&](auto& d) { set(d, "max_tag", "50"); }); }},
        {"max_tag missing", [&] { return rewrite([](auto& d) { d.removeObjectForKey("max_tag"); }); }},
        {"two next previews", [&] { return rewrite([&](auto& d) { set(d, "tag2_vector", "Z"); }); }},
        {"two previews after next", [&] { return rewrite([&](auto& d) { set(d, "tag2_vector", "Z1"); }); }},
        {"the winning move's save", winningMoveSave},
        {"not XML", [] { return std::string("count=87\nmax_tag=777\n"); }},
        {"cut short", [&] { return good.substr(0, good.size() / 2); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // rewrite edits the file in place, so without this the damage of one case would carry over
        // into the next.
        writeDataFile("begin.plist", good);
        const std::string damaged = c.file();
        // Some cases only return text and never touch the file, so the result is written here for
        // all of them.
        writeDataFile("begin.plist", damaged);
        auto board = makeBoard<game::Levels>();
        ASSERT_TRUE(board);
        EXPECT_TRUE(isNewBoard(*board));
        EXPECT_EQ(readDataFile("begin.plist"), damaged);
    }
    // The undamaged file is restored.
    writeDataFile("begin.plist", good);
    // Shows that the refusals above come from the damage: a loader that turned down even the good
    // file would pass the loop.
    EXPECT_FALSE(isNewBoard(*makeBoard<game::Levels>()));
}

// Returning true makes the write fail. Matching the name confines the fault to the saved board.
bool failSavedBoards(const std::string& path) { return path.find("begin.plist") != std::string::npos; }

// A write that fails (a full disk) leaves the last save whole; the level's
// time and score are stored all the same.
TEST_F(SavedBoard, FailedWriteLeavesTheOldFile) {
    auto board = playedBoard();
    board->goSaveLevel();
    const std::string before = readDataFile("begin.plist");
    // 16 points on top of 9 give the 25 expected below, and the changed board would make a write
    // that succeeds differ from `before`.
    testing_support::removeBoardBlock(*board, 6, 5, 16);
    engine::setWriteFaultForTesting(&failSavedBoards);
    board->goSaveLevel();
    // EXPECT lets the test go on to the reset below; a failed ASSERT would return with the fault
    // still set for later writes.
    EXPECT_EQ(readDataFile("begin.plist"), before);
    engine::setWriteFaultForTesting(nullptr);
    EXPECT_EQ(settings().getIntegerForKey("BegLev3_LevCount"), 25);
    EXPECT_FALSE(board->saveAfterSlide);
}

// The sets are 0, 1 and 2, so 7 names none of them. Score and flag are set first so that a stray
// store would show; the flag is cleared even though nothing is written.
TEST_F(SavedBoard, UnknownSetWritesNothing) {
    settings().setIntegerForKey("Status", 7);
    auto board = makeBoard<game::Levels>();
    board->levelScore = 40;
    board->saveAfterSlide = true;
    board->goSaveLevel();
    EXPECT_FALSE(board->saveAfterSlide);
    for (const char* file : {"begin.plist", "exp.plist", "mast.plist"}) EXPECT_EQ(readDataFile(file), "") << file;
    for (const char* key : {"BegLev0_LevCount", "BegLev1_LevCount"}) EXPECT_FALSE(settings().hasKey(key)) << key;
}

}  // namespace
