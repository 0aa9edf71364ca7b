/*
 * Checks the text drawing of a board, first on boards built in this process and then through the
 * built program. A drawing has fourteen rows of fourteen characters, the top row first: two rows
 * of queue blocks on every side around the ten by ten cells. Four status lines follow. Random
 * draws are scripted before a board is made, so that the colours of queues and previews are known.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "app/board_view.h"
#include "board/board_text.h"
#include "board/levels.h"
#include "engine/sprite.h"
#include "screens/title_screens.h"
#include "tests/board_support.h"
#include "tests/game_test.h"

namespace {

using testing_support::makeBoard;

class BoardLook : public testing_support::GameTest {};

// Colours run red, orange, purple, green, blue along each queue row.
std::vector<std::uint32_t> countingNumbers() {
    std::vector<std::uint32_t> numbers;
    for (std::uint32_t i = 0; i < 82; ++i) numbers.push_back(i);
    return numbers;
}

// The front blocks of the lines that hold base blocks show their arrows.
const char* const kBeginnerOne =
    "  ropgbropgb  \n"
    "  ropgBROpgb  \n"
    "bb..........bb\n"
    "gg..........gg\n"
    "pp..........pp\n"
    "oO....ro....Oo\n"
    "rR......p...Rr\n"
    "bB......g...Bb\n"
    "gG.....b....Gg\n"
    "pp..........pp\n"
    "oo..........oo\n"
    "rr..........rr\n"
    "  ropgBROpgb  \n"
    "  ropgbropgb  \n"
    "next: r  after: o\n"
    "level: Beginner 1\n"
    "score: 0\n"
    "clock: 00:00\n";

// Draws 0 to 81 colour the 80 queue blocks and then the two previews, cycling through five
// colours. Draw 80 is therefore red and draw 81 orange, as the "next" and "after" letters show.
TEST_F(BoardLook, NewBeginnerBoardOfLevelOne) {
    scriptRandom(countingNumbers());
    runInScene(game::Levels::create());
    EXPECT_EQ(game::lookAtRunningBoard(), kBeginnerOne);
}

// Cuts the text at each newline and keeps empty lines. Text after the last newline is dropped, so
// "a\nb" gives only "a".
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    for (std::size_t end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
        lines.push_back(text.substr(at, end - at));
    }
    return lines;
}

TEST_F(BoardLook, ArrowsAreUpperCaseAndTheStatusLinesFollowTheBoard) {
    scriptRandom({0});  // every queue block and preview red
    settings().setIntegerForKey("Status", 1);
    settings().setIntegerForKey("ExpLevel", 2);
    settings().setIntegerForKey("ExpLev2_tmMinDes", 1);
    settings().setIntegerForKey("ExpLev2_tmMinEd", 2);
    settings().setIntegerForKey("ExpLev2_tmSecDes", 3);
    settings().setIntegerForKey("ExpLev2_tmSecEd", 4);
    settings().setIntegerForKey("ExpLev2_LevCount", 81);
    auto board = makeBoard<game::LevelsN>();
    // The bottom queue's front block of line 4, the right queue's of row 0.
    dynamic_cast<engine::Sprite*>(board->getChildByTag(15))->setSpriteFrame("blok_blueT.png");
    // Only the pictures are changed here and not the records, so the drawing must take letter and
    // case from the picture: tag 15 shows "B" although its record is still red.
    dynamic_cast<engine::Sprite*>(board->getChildByTag(61))->setSpriteFrame("blok_redL.png");
    EXPECT_EQ(game::drawBoard(*board),
              "  rrrrrrrrrr  \n"
              "  rrrRRRRrrr  \n"
              "rr..........rr\n"
              "rr..........rr\n"
              "rr..........rr\n"
              "rR....ro....Rr\n"
              "rR......p...Rr\n"
              "rR...r..g...Rr\n"
              "rR....nb....Rr\n"
              "rr..........rr\n"
              "rr..........rr\n"
              "rr..........Rr\n"
              "  rrrRBRRrrr  \n"
              "  rrrrrrrrrr  \n"
              "next: r  after: r\n"
              "level: Expert 2\n"
              "score: 81\n"
              "clock: 12:34\n");
}

TEST_F(BoardLook, NoBoardRunning) {
    runInScene(game::HelloWorld::create());
    EXPECT_EQ(game::lookAtRunningBoard(), "(no board)\n");
}

// The program: a board opened in place of the title, of the set and level
// that an earlier run stored.
TEST(BoardLookProgram, BoardOptionOpensTheStoredSetAndLevel) {
    const std::string data = testing_support::makeTempDir();
    auto run = [&](const std::string& options, const std::string& script) {
        const std::string scriptFile = data + "/script.txt";
        // The temporary stream is closed at the end of this statement, so the script is complete
        // on disk before the program starts.
        std::ofstream(scriptFile) << script;
        const std::string command = std::string(DRAVOMEL_BINARY) + " --data " + data + "/game --seed 7 " + options +
                                    " --script " + scriptFile + " 2>&1";
        std::string out;
        if (FILE* pipe = ::popen(command.c_str(), "r")) {
            char buffer[4096];
            for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
            ::pclose(pipe);
        }
        return out;
    };
    // The first run only stores settings; the second, on the same data directory, has to find them
    // again.
    run("", "set Status 2\nset MasLevel 3\nset isNewDesign 1\nquit\n");
    const std::string out = run("--board", "look\ndump\n");
    // Cleaning up before the assertions keeps a failed one from leaving the directory behind.
    testing_support::removeTree(data);

    const std::vector<std::string> lines = linesOf(out);
    // Fourteen board rows and four status lines make 18, which also keeps the indexing below
    // within bounds.
    ASSERT_GE(lines.size(), 18u) << out;
    EXPECT_EQ(lines[15], "level: Master 3");
    // Master entries 1 to 4 (rows 7 to 3) beside the base blocks.
    const std::vector<std::string> board = {
        "..........", "..........", "..o.......", "....ro....", "...r..p...",
        "...k..g...", "....nb....", "..........", "..........", "..........",
    };
    for (std::size_t row = 0; row < board.size(); ++row) {
        // Skips the two queue rows on top and the two queue columns on the left. Only the cells
        // are compared, as the queues' colours are drawn at random.
        EXPECT_EQ(lines[2 + row].substr(2, 10), board[row]) << "row " << 9 - row << "\n" << out;
    }
    EXPECT_NE(out.find("\n  LevelsN "), std::string::npos) << out;
}

}  // namespace
