// The program and its data folder: writes that fail during play, and one
// program on a folder at a time.
#include <gtest/gtest.h>
#include <dirent.h>
#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "app/driver.h"
#include "engine/folder_lock.h"
#include "engine/file_writer.h"
#include "tests/game_test.h"

namespace {

// A script served a line at a time, with something done just before a
// given line is read: the command before it has run by then.
class ScriptWithSteps : public std::streambuf {
public:
    ScriptWithSteps(const std::string& script, std::map<std::size_t, std::function<void()>> before)
        : before_(std::move(before)) {
        std::istringstream in(script);
        for (std::string line; std::getline(in, line);) lines_.push_back(line + "\n");
    }

protected:
    int_type underflow() override {
        // Once: the end of the input may be asked for again.
        if (auto step = before_.find(next_); step != before_.end()) {
            const std::function<void()> run = std::move(step->second);
            before_.erase(step);
            run();
        }
        if (next_ == lines_.size()) return traits_type::eof();
        std::string& line = lines_[next_++];
        setg(line.data(), line.data(), line.data() + line.size());
        return traits_type::to_int_type(line[0]);
    }

private:
    std::vector<std::string> lines_;
    std::map<std::size_t, std::function<void()>> before_;
    std::size_t next_ = 0;
};

std::atomic<bool> g_diskFull{false};

int fullDisk(engine::DiskStep step, const std::string&) {
    return step == engine::DiskStep::WriteTemporary && g_diskFull.load() ? ENOSPC : 0;
}

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "(missing)";
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    while (const dirent* e = dir ? ::readdir(dir) : nullptr) {
        if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.push_back(e->d_name);
    }
    if (dir) ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

class ProgramFiles : public ::testing::Test {
protected:
    void SetUp() override { work = testing_support::makeTempDir(); }
    void TearDown() override {
        engine::setDiskStepHookForTesting(nullptr);
        g_diskFull = false;
        testing_support::removeTree(work);
    }

    struct Run {
        int code;
        std::string err;
    };

    // Two removals, each saved, then quit; the disk is full from the first
    // tap on, and mended before the quit when `mend` says so.
    Run playTwoSaves(const std::string& data, bool breakDisk, bool mend) {
        std::ifstream file(std::string(DRAVOMEL_SOURCE_DIR) + "/examples/saved-board-play.txt");
        std::ostringstream text;
        text << file.rdbuf();
        const std::string script = text.str();
        std::map<std::size_t, std::function<void()>> steps;
        std::size_t number = 0, firstTap = 0, quit = 0;
        std::istringstream in(script);
        for (std::string line; std::getline(in, line); ++number) {
            if (firstTap == 0 && line.rfind("tap ", 0) == 0) firstTap = number;
            if (line.rfind("quit", 0) == 0) quit = number;
        }
        if (breakDisk) {
            engine::setDiskStepHookForTesting(&fullDisk);
            steps[firstTap] = [] { g_diskFull = true; };
            if (mend) steps[quit] = [] { g_diskFull = false; };
        }
        ScriptWithSteps served(script, std::move(steps));
        std::istream commands(&served);
        game::DriverOptions options;
        options.dataDir = data;
        options.assetsDir = testing_support::assetsDir();
        options.seed = 1;
        options.board = true;
        std::ostringstream out, err;
        const int code = game::runDriver(options, DRAVOMEL_BINARY, commands, out, err);
        return Run{code, err.str()};
    }

    std::string work;
};

TEST_F(ProgramFiles, WritesThatFailDuringPlayAreWrittenAtTheEndWhenTheDiskIsMended) {
    const std::string healthy = work + "/healthy", mended = work + "/mended";
    ASSERT_EQ(playTwoSaves(healthy, false, false).code, game::kExitOk);
    const Run r = playTwoSaves(mended, true, true);
    EXPECT_EQ(r.code, game::kExitOk) << r.err;
    EXPECT_TRUE(r.err.empty()) << r.err;
    for (const char* file : {"begin.plist", "settings.plist"}) {
        EXPECT_EQ(fileText(mended + "/" + file), fileText(healthy + "/" + file)) << file;
    }
    EXPECT_NE(fileText(mended + "/begin.plist").find("<key>count</key>"), std::string::npos)
        << "the newest save, not the board's empty file";
}

TEST_F(ProgramFiles, WritesThatStillFailAtTheEndAreNamedAndTheExitIsThree) {
    const std::string data = work + "/broken";
    const Run r = playTwoSaves(data, true, false);
    EXPECT_EQ(r.code, game::kExitWriteFailed);
    for (const char* file : {"begin.plist", "settings.plist"}) {
        const std::string line = "dravomel: cannot write " + data + "/" + file + ": No space left on device\n";
        EXPECT_NE(r.err.find(line), std::string::npos) << r.err;
    }
    std::ostringstream help;
    game::printHelp(help);
    EXPECT_NE(help.str().find("\n  3  "), std::string::npos) << help.str();
}

TEST_F(ProgramFiles, ASecondProgramOnAFolderInUseExitsTwoAndChangesNothing) {
    const std::string data = work + "/d";
    ASSERT_EQ(std::system(("mkdir -p " + data).c_str()), 0);
    std::ofstream(data + "/settings.plist") << "the first program's settings";
    std::ofstream(data + "/begin.plist.tmp-Ab3dE9") << "the first program's write under way";
    bool inUse = false;
    auto first = engine::FolderLock::acquire(data, inUse);
    ASSERT_TRUE(first);
    const std::vector<std::string> before = namesIn(data);

    const std::string command = std::string(DRAVOMEL_BINARY) + " --data " + data + " --seed 1 --board 2>&1 </dev/null";
    auto runProgram = [&](std::string& output) {
        FILE* pipe = ::popen(command.c_str(), "r");
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
        const int status = ::pclose(pipe);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    std::string output;
    EXPECT_EQ(runProgram(output), game::kExitBadUsage);
    EXPECT_EQ(output, "dravomel: the data folder " + data + " is in use by another dravomel\n");
    EXPECT_EQ(namesIn(data), before);
    EXPECT_EQ(fileText(data + "/settings.plist"), "the first program's settings");

    // Once the first has gone, the folder is the next one's: its leftover
    // temporary file is swept, and the lock made nothing there.
    first.reset();
    output.clear();
    EXPECT_EQ(runProgram(output), game::kExitOk) << output;
    EXPECT_EQ(namesIn(data), (std::vector<std::string>{"begin.plist", "settings.plist", "settings.plist.damaged"}));
}

}  // namespace
