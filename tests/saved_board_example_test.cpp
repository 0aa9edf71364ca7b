// The saved-board examples end to end: a board played and quit comes back
// as it was in the next run, undo takes back a launch, and the end panel
// leads to the next level.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/game_test.h"

namespace {

constexpr std::size_t kLookLines = 18;

// Runs an example script on `data` (from `folder` when given); the exit code
// and the output lines.
int runExample(const std::string& data, const std::string& script, std::vector<std::string>& lines,
               const std::string& folder = "") {
    const std::string command = (folder.empty() ? "" : "cd " + folder + " && ") + std::string(DRAVOMEL_BINARY) +
                                " --data " + data + " --seed 1 --board --script " + DRAVOMEL_SOURCE_DIR +
                                "/examples/" + script + " 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return -1;
    std::string out;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    const int status = ::pclose(pipe);
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Look number `i` of an output that starts with looks.
std::vector<std::string> look(const std::vector<std::string>& lines, std::size_t i) {
    if (lines.size() < (i + 1) * kLookLines) return {};
    return std::vector<std::string>(lines.begin() + i * kLookLines, lines.begin() + (i + 1) * kLookLines);
}

std::vector<std::string> withoutClock(std::vector<std::string> look) {
    if (!look.empty()) look.pop_back();
    return look;
}

bool has(const std::vector<std::string>& lines, const std::string& line) {
    for (const std::string& l : lines) {
        if (l == line) return true;
    }
    return false;
}

TEST(SavedBoardExample, QuitResumeUndoAndTheNextLevel) {
    const std::string data = testing_support::makeTempDir();
    std::vector<std::string> first, second;
    ASSERT_EQ(runExample(data, "saved-board-play.txt", first), 0);
    ASSERT_EQ(runExample(data, "saved-board-resume.txt", second), 0);
    testing_support::removeTree(data);

    const std::vector<std::string> saved = look(first, 1);
    ASSERT_FALSE(saved.empty());
    EXPECT_NE(look(first, 0), saved);
    EXPECT_TRUE(has(saved, "score: 18"));
    EXPECT_EQ(look(second, 0), saved);
    // The launch that removed nothing, and its undo.
    EXPECT_NE(withoutClock(look(second, 1)), withoutClock(saved));
    EXPECT_EQ(withoutClock(look(second, 2)), withoutClock(saved));

    const std::vector<std::string> next = look(second, 3);
    EXPECT_TRUE(has(next, "level: Beginner 2"));
    EXPECT_TRUE(has(next, "score: 0"));
    EXPECT_TRUE(has(second, "BegLevelEnd1=1"));
    EXPECT_TRUE(has(second, "BegLevel=2"));
}

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A data folder given as a relative path is the same folder for the test of
// the saved-board file as for its reading and writing; the files are those
// the game always wrote.
TEST(SavedBoardExample, ARelativeDataFolderFindsTheSameBoard) {
    const std::string parent = testing_support::makeTempDir();
    std::vector<std::string> first, second;
    ASSERT_EQ(runExample("my-game", "saved-board-play.txt", first, parent), 0);
    const std::string saved = fileText(parent + "/my-game/begin.plist");
    const std::string fixtures = std::string(DRAVOMEL_SOURCE_DIR) + "/tests/data/";
    EXPECT_EQ(saved, fileText(fixtures + "saved_board_after_play.plist"));
    EXPECT_EQ(fileText(parent + "/my-game/settings.plist"), fileText(fixtures + "settings_after_play.plist"));
    ASSERT_EQ(runExample("my-game", "saved-board-resume.txt", second, parent), 0);
    testing_support::removeTree(parent);

    ASSERT_FALSE(look(first, 1).empty());
    EXPECT_EQ(look(second, 0), look(first, 1));
}

}  // namespace
