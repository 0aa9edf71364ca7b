// The program and its data folder: writes that fail during play, and one
// program on a folder at a time.
#include <gtest/gtest.h>
#include <dirent.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cerrno>
#include <fstream>
#include <functional>
#include <iostream>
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

// While `g_diskFull`, the writes of the files whose path holds
// `g_failingFile` (every file when null) fail at `g_failingStep` with
// `g_failingErrno`.
std::atomic<bool> g_diskFull{false};
std::atomic<const char*> g_failingFile{nullptr};
std::atomic<engine::DiskStep> g_failingStep{engine::DiskStep::WriteTemporary};
std::atomic<int> g_failingErrno{ENOSPC};

int fullDisk(engine::DiskStep step, const std::string& path) {
    if (!g_diskFull.load() || step != g_failingStep.load()) return 0;
    const char* file = g_failingFile.load();
    return file == nullptr || path.find(file) != std::string::npos ? g_failingErrno.load() : 0;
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

// A program run as a child, with its standard input a pipe that stays open
// until the test closes it: it waits there for commands as it does on a
// terminal.
class Child {
public:
    // `asUser`: the user id to run as (root only), or -1.
    Child(const std::vector<std::string>& args, int asUser = -1) {
        int in[2], out[2], err[2];
        if (::pipe(in) != 0 || ::pipe(out) != 0 || ::pipe(err) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(in[0], 0);
            ::dup2(out[1], 1);
            ::dup2(err[1], 2);
            for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) ::close(fd);
            if (asUser >= 0 && (::setgid(static_cast<gid_t>(asUser)) != 0 || ::setuid(static_cast<uid_t>(asUser)) != 0)) {
                ::_exit(125);
            }
            std::vector<char*> argv;
            for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(126);
        }
        ::close(in[0]);
        ::close(out[1]);
        ::close(err[1]);
        in_ = in[1];
        out_ = out[0];
        err_ = err[0];
    }
    ~Child() {
        if (pid_ > 0 && !finished_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        for (int fd : {in_, out_, err_}) {
            if (fd >= 0) ::close(fd);
        }
    }

    void send(const std::string& text) const { (void)!::write(in_, text.data(), text.size()); }
    // The end of the commands.
    void closeInput() {
        ::close(in_);
        in_ = -1;
    }

    // Reads standard output until it holds `text`; false after `seconds`.
    bool waitForOutput(const std::string& text, int seconds = 30) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (out.find(text) == std::string::npos) {
            if (std::chrono::steady_clock::now() > until || readSome(out_, out, 10) == Read::End) return false;
        }
        return true;
    }

    // Waits for the end, at most `seconds`; the exit status, or -1 when it
    // did not end by itself (it is then killed).
    int finish(int seconds = 30) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (std::chrono::steady_clock::now() < until) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                finished_ = true;
                while (readSome(out_, out, 0) == Read::Some) {
                }
                while (readSome(err_, err, 0) == Read::Some) {
                }
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            if (readSome(out_, out, 10) == Read::End) ::usleep(10000);
        }
        return -1;
    }

    pid_t pid() const { return pid_; }
    std::string out, err;

private:
    enum class Read { Some, Nothing, End };
    // What came within `ms`.
    static Read readSome(int fd, std::string& into, int ms) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, ms) <= 0) return Read::Nothing;
        char buffer[4096];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0) return Read::End;
        into.append(buffer, static_cast<std::size_t>(n));
        return Read::Some;
    }

    pid_t pid_ = -1;
    int in_ = -1, out_ = -1, err_ = -1;
    bool finished_ = false;
};

class ProgramFiles : public ::testing::Test {
protected:
    void SetUp() override { work = testing_support::makeTempDir(); }
    void TearDown() override {
        engine::setDiskStepHookForTesting(nullptr);
        g_diskFull = false;
        g_failingFile = nullptr;
        g_failingStep = engine::DiskStep::WriteTemporary;
        g_failingErrno = ENOSPC;
        testing_support::removeTree(work);
    }

    struct Run {
        int code;
        std::string err;
        std::string out;
    };

    // Runs `script` in the program on `data` (a board first, seed 1), with
    // the steps done before the lines they are given for.
    Run runScript(const std::string& data, const std::string& script,
                  std::map<std::size_t, std::function<void()>> steps = {}, const std::string& assets = "") {
        ScriptWithSteps served(script, std::move(steps));
        std::istream commands(&served);
        game::DriverOptions options;
        options.dataDir = data;
        options.assetsDir = assets.empty() ? testing_support::assetsDir() : assets;
        options.seed = 1;
        options.board = true;
        std::ostringstream out, err;
        const int code = game::runDriver(options, DRAVOMEL_BINARY, commands, out, err);
        return Run{code, err.str(), out.str()};
    }

    // The lines of `script` up to the first that starts with `prefix`.
    static std::size_t lineStarting(const std::string& script, const std::string& prefix) {
        std::istringstream in(script);
        std::size_t number = 0;
        for (std::string line; std::getline(in, line); ++number) {
            if (line.rfind(prefix, 0) == 0) return number;
        }
        return number;
    }

    // Two removals, each saved, then quit; the disk is full from the first
    // tap on, and mended before the quit when `mend` says so.
    Run playTwoSaves(const std::string& data, bool breakDisk, bool mend) {
        const std::string script = savedBoardPlay();
        std::map<std::size_t, std::function<void()>> steps;
        if (breakDisk) {
            engine::setDiskStepHookForTesting(&fullDisk);
            steps[lineStarting(script, "tap ")] = [] { g_diskFull = true; };
            if (mend) steps[lineStarting(script, "quit")] = [] { g_diskFull = false; };
        }
        return runScript(data, script, std::move(steps));
    }

    static std::string savedBoardPlay() {
        std::ifstream file(std::string(DRAVOMEL_SOURCE_DIR) + "/examples/saved-board-play.txt");
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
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

    auto runProgram = [&](std::string& output) {
        Child program({DRAVOMEL_BINARY, "--data", data, "--seed", "1", "--board"});
        program.closeInput();
        const int code = program.finish();
        output = program.out + program.err;
        return code;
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

// The boards that `look` showed, each without the clock that ends it, which
// runs on.
std::vector<std::string> boardsShown(const std::string& out) {
    std::vector<std::string> boards(1);
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("clock: ", 0) == 0) {
            boards.emplace_back();
        } else {
            boards.back() += line + "\n";
        }
    }
    boards.pop_back();
    return boards;
}

TEST_F(ProgramFiles, ABoardWhoseSavesFailIsTheOneThatPlayOpensAgain) {
    // Two saves, the menu button, Play on the title: the board that comes
    // in is read from the saved-board file, whose writes all failed.
    std::string script = savedBoardPlay();
    script.erase(script.find("\nquit") + 1);
    script += "tap 286 458\nwait 0.4\ntap 160 319.2\nwait 0.4\nlook\n";
    g_failingFile = "begin.plist";
    g_failingStep = engine::DiskStep::Rename;
    g_failingErrno = EIO;
    engine::setDiskStepHookForTesting(&fullDisk);
    for (const bool mend : {false, true}) {
        SCOPED_TRACE(mend ? "mended before the end" : "still failing at the end");
        const std::string data = work + (mend ? "/mended" : "/broken");
        std::map<std::size_t, std::function<void()>> steps;
        steps[lineStarting(script, "tap ")] = [] { g_diskFull = true; };
        if (mend) steps[std::count(script.begin(), script.end(), '\n')] = [] { g_diskFull = false; };
        const Run r = runScript(data, script, std::move(steps));
        const auto boards = boardsShown(r.out);
        ASSERT_EQ(boards.size(), 3u) << r.out << r.err;
        EXPECT_EQ(boards[2], boards[1]) << "the board as it was left, with its score";
        if (mend) {
            EXPECT_EQ(r.code, game::kExitOk) << r.err;
            EXPECT_EQ(r.err, "");
            EXPECT_NE(fileText(data + "/begin.plist").find("<key>count</key>"), std::string::npos);
        } else {
            EXPECT_EQ(r.code, game::kExitWriteFailed);
            EXPECT_NE(r.err.find("dravomel: cannot write " + data + "/begin.plist: Input/output error\n"),
                      std::string::npos)
                << r.err;
            EXPECT_EQ(fileText(data + "/begin.plist").find("<key>count</key>"), std::string::npos)
                << "the disk kept the file as it was before the failure";
        }
        g_diskFull = false;
    }
}

// Failed writes beside another ending: each keeps its status, and the files
// are named all the same.
TEST_F(ProgramFiles, AFailedWriteKeepsTheStatusOfAnotherEndingAndIsNamed) {
    const std::string assets = testing_support::copyAssetsWithout({"iphonehd/block.plist"});
    ASSERT_FALSE(assets.empty());
    const struct {
        const char* what;
        const char* script;
        const char* assets;
        int code;
        const char* file;
    } cases[] = {
        {"a set while the disk is full goes on to the end", "set Status 1\nsettings\n", "", game::kExitWriteFailed,
         "settings.plist"},
        {"a bad command", "tap 281 229\nwait 2\ntap 281 251\nwait 2\nfrobnicate\n", "", game::kExitBadUsage,
         "begin.plist"},
        {"a first screen that cannot be built", "look\n", "damaged", game::kExitNoFirstScreen, "settings.plist"},
    };
    engine::setDiskStepHookForTesting(&fullDisk);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string data = work + "/" + std::to_string(&c - cases);
        g_diskFull = true;
        const Run r = runScript(data, c.script, {}, *c.assets != '\0' ? assets : "");
        g_diskFull = false;
        EXPECT_EQ(r.code, c.code) << r.err;
        EXPECT_NE(r.err.find("dravomel: cannot write " + data + "/" + c.file + ": No space left on device\n"),
                  std::string::npos)
            << r.err;
    }
    testing_support::removeTree(assets);
    // The set went on: its value is stored, and the settings show it.
    g_diskFull = true;
    const Run set = runScript(work + "/set", "set Status 1\nsettings\n");
    g_diskFull = false;
    EXPECT_NE(set.out.find("Status=1\n"), std::string::npos) << set.out;
}

TEST_F(ProgramFiles, ADataFolderRemovedDuringPlayIsNamedWithTheSystemsReason) {
    const std::string data = work + "/gone";
    const std::string script = savedBoardPlay();
    std::map<std::size_t, std::function<void()>> steps;
    steps[lineStarting(script, "tap ")] = [&] {
        engine::waitForPendingWrites();  // a write under way would keep the folder
        testing_support::removeTree(data);
    };
    const Run r = runScript(data, script, std::move(steps));
    EXPECT_EQ(r.code, game::kExitWriteFailed);
    EXPECT_NE(r.err.find("dravomel: cannot write " + data + "/begin.plist: No such file or directory\n"),
              std::string::npos)
        << r.err;
}

TEST_F(ProgramFiles, BackgroundLandsWhatTheMendedDiskCanTakeAtOnce) {
    const std::string data = work + "/d";
    const std::string script = "tap 281 229\nwait 2\ntap 281 251\nwait 2\nbackground\nforeground\n";
    std::string onDiskAfterBackground;
    std::map<std::size_t, std::function<void()>> steps;
    steps[0] = [] { g_diskFull = true; };
    steps[4] = [] { g_diskFull = false; };  // before background
    steps[5] = [&] { onDiskAfterBackground = fileText(data + "/begin.plist"); };
    engine::setDiskStepHookForTesting(&fullDisk);
    const Run r = runScript(data, script, std::move(steps));
    EXPECT_EQ(r.code, game::kExitOk) << r.err;
    EXPECT_NE(onDiskAfterBackground.find("<key>count</key>"), std::string::npos) << onDiskAfterBackground;
}

// A signal that asks the program to end, while it waits for a command or
// runs a long wait: it takes no further command, writes what it was handed
// and ends with 128 + the signal's number, leaving no temporary file.
TEST_F(ProgramFiles, ASignalEndsTheCommandsAfterTheFilesAreWritten) {
    const struct {
        int signal;
        const char* last;  // what the program is doing when the signal comes
    } cases[] = {{SIGTERM, ""}, {SIGINT, "wait 3600\n"}, {SIGHUP, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.signal);
        const std::string data = work + "/" + std::to_string(c.signal);
        Child program({DRAVOMEL_BINARY, "--board", "--seed", "1", "--data", data, "--assets",
                       testing_support::assetsDir()});
        program.send("tap 281 229\nwait 2\ntap 281 251\nwait 2\nset Status 0\nsettings\n");
        ASSERT_TRUE(program.waitForOutput("Status=0\n")) << program.out;
        program.send(c.last);
        ::usleep(100000);
        ::kill(program.pid(), c.signal);
        EXPECT_EQ(program.finish(), 128 + c.signal) << program.err;
        EXPECT_EQ(program.err, "");
        EXPECT_NE(fileText(data + "/begin.plist").find("<key>count</key>"), std::string::npos);
        EXPECT_NE(fileText(data + "/settings.plist").find("<key>Status</key>"), std::string::npos);
        EXPECT_EQ(namesIn(data), (std::vector<std::string>{"begin.plist", "settings.plist"}));
    }
}

// A game file that is there but cannot be read is not taken for a damaged
// one: the start names it and changes nothing in the folder.
TEST_F(ProgramFiles, AGameFileThatCannotBeReadStopsTheStartAndChangesNothing) {
    ASSERT_EQ(::chmod(work.c_str(), 0755), 0);
    const struct {
        const char* file;
        const char* make;  // shell commands run in the data folder
        const char* reason;
        bool needsAnotherUser;  // root reads whatever the bits say
    } cases[] = {
        {"settings.plist", "chmod 0 settings.plist", "Permission denied", true},
        {"mast.plist", "echo '<plist><dict/></plist>' > mast.plist && chmod 0 mast.plist", "Permission denied", true},
        {"begin.plist", "mkdir begin.plist", "Is a directory", false},
        {"exp.plist", "mkfifo exp.plist", "not a regular file", false},
    };
    const std::string healthy = work + "/healthy";
    ASSERT_EQ(runScript(healthy, "").code, game::kExitOk);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string data = work + "/" + c.file;
        ASSERT_EQ(std::system(("mkdir -p " + data + " && cp " + healthy + "/settings.plist " + data + " && cd " +
                               data + " && " + c.make + " && chmod 0755 .")
                                  .c_str()),
                  0);
        const std::vector<std::string> before = namesIn(data);
        const int asUser = ::geteuid() == 0 && c.needsAnotherUser ? 65534 : -1;
        Child program({DRAVOMEL_BINARY, "--board", "--seed", "1", "--data", data, "--assets",
                       testing_support::assetsDir()},
                      asUser);
        const int code = program.finish();
        if (asUser >= 0 && (code == 125 || code == 126)) {
            std::cout << "skipped as another user: the build cannot be run by user " << asUser << "\n";
            continue;
        }
        EXPECT_EQ(code, game::kExitBadUsage);
        EXPECT_EQ(program.err, "dravomel: cannot read " + data + "/" + c.file + ": " + c.reason + "\n");
        EXPECT_EQ(namesIn(data), before);
        ::chmod((data + "/settings.plist").c_str(), 0644);
        EXPECT_EQ(fileText(data + "/settings.plist"), fileText(healthy + "/settings.plist"));
    }
}

// The lock is the data folder's own: whatever stands under the name of an
// older lock file is neither followed, opened nor made, and two programs
// still exclude each other.
TEST_F(ProgramFiles, WhatStandsWhereALockFileWasIsLeftAlone) {
    const struct {
        const char* what;
        const char* make;  // shell commands run in the data folder
    } cases[] = {
        {"a FIFO", "mkfifo dravomel.lock"},
        {"a link to a file outside", "ln -s ../outside dravomel.lock"},
        {"a link to the settings", "ln -s settings.plist dravomel.lock"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string data = work + "/" + std::to_string(&c - cases);
        ASSERT_EQ(std::system(("mkdir -p " + data + " && cd " + data + " && " + c.make).c_str()), 0);
        Child first({DRAVOMEL_BINARY, "--board", "--seed", "1", "--data", data, "--assets",
                     testing_support::assetsDir()});
        first.send("settings\n");
        ASSERT_TRUE(first.waitForOutput("Reklam=")) << first.err;
        Child second({DRAVOMEL_BINARY, "--board", "--seed", "1", "--data", data, "--assets",
                      testing_support::assetsDir()});
        EXPECT_EQ(second.finish(), game::kExitBadUsage);
        EXPECT_NE(second.err.find("is in use by another dravomel"), std::string::npos) << second.err;
        first.send("quit\n");
        EXPECT_EQ(first.finish(), game::kExitOk) << first.err;
        EXPECT_EQ(namesIn(data), (std::vector<std::string>{"begin.plist", "dravomel.lock", "settings.plist"}));
        EXPECT_EQ(namesIn(work + "/" + std::to_string(&c - cases)).size(), 3u);
        EXPECT_EQ(fileText(work + "/outside"), "(missing)");
        EXPECT_NE(fileText(data + "/settings.plist").find("<key>Reklam</key>"), std::string::npos);
    }
}

TEST_F(ProgramFiles, AStartThatCannotPlayMakesNoDataFolder) {
    const std::string data = work + "/new";
    Child program({DRAVOMEL_BINARY, "--data", data, "--assets", work + "/no-assets"});
    EXPECT_EQ(program.finish(), game::kExitBadUsage);
    EXPECT_NE(program.err.find("no assets in"), std::string::npos) << program.err;
    EXPECT_EQ(namesIn(work), std::vector<std::string>{});
}

}  // namespace
