// The example that plays a board to its end from the program.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/driver.h"
#include "tests/game_test.h"

namespace {

// Runs the play-a-level script through the driver inside the test process and checks the text it
// printed: an empty board before the last "next: ", the score after it, then the end panel and the
// stored values.
class PlayALevel : public testing_support::GameTest {};

TEST_F(PlayALevel, TheExampleTapsEmptyTheBoardAndTheEndPanelShowsScoreAndTime) {
    std::ifstream script(std::string(DRAVOMEL_SOURCE_DIR) + "/examples/play-a-level.txt");
    ASSERT_TRUE(script.good());
    game::DriverOptions options;
    options.dataDir = dataDir();
    options.assetsDir = testing_support::assetsDir();
    options.seed = 1;
    options.board = true;
    std::ostringstream out, err;
    ASSERT_EQ(game::runDriver(options, DRAVOMEL_BINARY, script, out, err), 0) << err.str();
    const std::string shown = out.str();
    // The last look: not a block left on the board.
    const std::size_t next = shown.rfind("next: ");
    ASSERT_NE(next, std::string::npos) << shown;
    std::vector<std::string> lines;
    std::istringstream before(shown.substr(0, next));
    for (std::string line; std::getline(before, line);) lines.push_back(line);
    // Keeps the unsigned size() - 12 below from wrapping round.
    ASSERT_GE(lines.size(), 14u);
    // The two lines just before "next: " are skipped; the ten above them are the rows, with their
    // ten cells from character 2 on.
    for (std::size_t row = lines.size() - 12; row < lines.size() - 2; ++row) {
        EXPECT_EQ(lines[row].substr(2, 10), "..........") << shown.substr(0, next);
    }
    EXPECT_EQ(shown.substr(shown.find("score: ", next), 10), "score: 54\n");
    std::size_t at = 0;
    for (const char* step : {"LayerColor tag=-1 z=6 pos=(0,0)", "text=\"Score: 54\"", "text=\"Time: 00:1",
                             "BegLevel=2\n", "BegLevelEnd1=1\n", "TotalCount=54\n"}) {
        // Searching on from the last match enforces the order of the steps; "Time: 00:1" accepts
        // 10 to 19 seconds.
        at = shown.find(step, at);
        ASSERT_NE(at, std::string::npos) << "missing, in order: " << step << "\n" << shown;
    }
}

}  // namespace
