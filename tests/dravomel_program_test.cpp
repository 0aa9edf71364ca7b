// The headless program end to end: options, commands, output and exit codes.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/file_utils.h"
#include "engine/plist.h"

#include "tests/game_test.h"

namespace {

struct ProgramRun {
    int code = -1;
    std::string out;
    std::string err;
};

class Program : public ::testing::Test {
protected:
    void SetUp() override { data = testing_support::makeTempDir(); }
    void TearDown() override { testing_support::removeTree(data); }

    ProgramRun run(const std::string& script, const std::string& options = "") {
        const std::string scriptPath = data + "/script.txt";
        std::ofstream(scriptPath) << script;
        return runShell(std::string(DRAVOMEL_BINARY) + " --data " + data + "/d --seed 7 --script " + scriptPath +
                        " " + options);
    }
    // Shell commands that run the program; its standard error is kept. The
    // default data folder lies in the test's folder too: a run that falls
    // back to it leaves the real one alone.
    ProgramRun runShell(const std::string& commands) {
        const std::string errPath = data + "/err.txt";
        const std::string shell =
            "export HOME=" + data + "/home XDG_DATA_HOME=\nexec 2>" + errPath + "\n" + commands;
        ProgramRun r;
        FILE* pipe = ::popen(shell.c_str(), "r");
        if (pipe == nullptr) return r;
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) r.out.append(buffer, n);
        const int status = ::pclose(pipe);
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream e(errPath);
        r.err.assign(std::istreambuf_iterator<char>(e), std::istreambuf_iterator<char>());
        return r;
    }
    // A block of shell commands from the README, run as it stands there from
    // a folder where `./build/dravomel` and `examples/` answer as in the
    // source tree after its set-up; the folders it makes lie in the test's.
    ProgramRun runAsWritten(const std::string& block) {
        const std::string root = data + "/root", binary = DRAVOMEL_BINARY;
        const std::string blockPath = data + "/block.sh";
        std::ofstream(blockPath) << block;
        if (!engine::makeDirectories(root) || !engine::makeDirectories(data + "/tmp") ||
            ::symlink(binary.substr(0, binary.rfind('/')).c_str(), (root + "/build").c_str()) != 0 ||
            ::symlink((std::string(DRAVOMEL_SOURCE_DIR) + "/examples").c_str(), (root + "/examples").c_str()) != 0) {
            return {};
        }
        return runShell("cd " + root + " && TMPDIR=" + data + "/tmp bash -e " + blockPath);
    }
    std::string data;
};

// The fenced block of the README that holds `text`.
std::string readmeBlock(const std::string& text) {
    std::ifstream readme(std::string(DRAVOMEL_SOURCE_DIR) + "/README.md");
    std::string block;
    bool inBlock = false;
    for (std::string line; std::getline(readme, line);) {
        if (line.rfind("```", 0) == 0) {
            if (inBlock && block.find(text) != std::string::npos) return block;
            inBlock = !inBlock;
            block.clear();
        } else if (inBlock) {
            block += line + "\n";
        }
    }
    return "";
}

TEST_F(Program, StartsOnTheTitleAndWritesTheLaunchSettings) {
    const ProgramRun r = run("# a comment\n\ndump\nsettings\ncalls\nwait 0.5\n", "--language russian");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("Scene tag=-1 z=0 pos=(0,0) world=(0,0) size=(320,480)\n  HelloWorld "), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("Language=RUSSIAN\nReklam=0\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("log D/main: dravomel_app_init\n"), std::string::npos) << r.out;
}

TEST_F(Program, ASecondRunContinuesWhereTheFirstStopped) {
    ASSERT_EQ(run("set isNewDesign 1\nset Name some text\nquit\ndump\n").code, 0);
    const ProgramRun r = run("dump\nsettings\n", "--frame 1080x1920");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("HelloWorldN "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("size=(320,569)"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Name=some text\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("isNewDesign=1\n"), std::string::npos) << r.out;
}

TEST_F(Program, BadCommandsAndOptionsExitTwoNamingTheLine) {
    struct Case {
        const char* script;
        const char* options;
        const char* message;
    };
    const Case cases[] = {
        {"settings\nfly away\n", "", "line 2: unknown command 'fly'"},
        {"tap 1\n", "", "line 1: tap needs two numbers"},
        {"wait -1\n", "", "line 1: wait needs a number"},
        {"key home\n", "", "line 1: the only key is back"},
        {"set OnlyKey\n", "", "line 1: set needs a key and a value"},
        {"", "--frame 10", "--frame takes WIDTHxHEIGHT"},
        {"", "--language klingon", "--language takes english or russian"},
        {"", "--bogus", "unknown option '--bogus'"},
    };
    for (const Case& c : cases) {
        const ProgramRun r = run(c.script, c.options);
        EXPECT_EQ(r.code, 2) << c.script << c.options;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
    // What was flushed before the bad line stays.
    run("set Kept 5\nnonsense\n");
    EXPECT_NE(run("settings\n").out.find("Kept=5\n"), std::string::npos);
}

// Each of these once ran on as if nothing were wrong: an empty folder fell
// back to the player's own, a folder as the script ran nothing, a bigger
// settings file than a start reads was reported as a failed write.
TEST_F(Program, EmptyFoldersUnreadableScriptsAndOversizedSettingsExitTwo) {
    struct Case {
        std::string script;
        std::string options;
        std::string message;
    };
    const Case cases[] = {
        {"dump\n", "--data ''", "dravomel: no data folder given\n"},
        {"dump\n", "--assets ''", "dravomel: no asset folder given\n"},
        {"", "--script " + data, "dravomel: cannot read the script " + data + ": it is a folder\n"},
        {"", "--script ''", "dravomel: no script given\n"},
        {"", "--script " + data + "/none.txt",
         "dravomel: cannot read the script " + data + "/none.txt: No such file or directory\n"},
        {"quit now\n", "", "dravomel: line 1: quit takes no argument\n"},
        {"set Kept 5\nset Big " + std::string(engine::plist::kMaxFileBytes, 'a') + "\n", "",
         "dravomel: line 2: set would make the settings file larger than 16777216 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options + " " + c.script.substr(0, 20));
        const ProgramRun r = run(c.script, c.options);
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
    // The refused value is not in the file; what came before it is.
    const std::string stored = run("settings\n").out;
    EXPECT_NE(stored.find("Kept=5\n"), std::string::npos) << stored;
    EXPECT_EQ(stored.find("Big="), std::string::npos) << stored.substr(0, 200);
}

// The README's example of choosing the set, the level and the design, run
// as it stands there on a fresh data folder.
TEST_F(Program, TheReadmeExampleOpensExpertLevelFiveInTheNewDesignAtNight) {
    const std::string example = readmeBlock("<<'EOF'");
    ASSERT_EQ(example.rfind("./build/dravomel --data \"$(mktemp -d)\" --seed 1 <<'EOF'\n", 0), 0u) << example;
    ASSERT_NE(example.find("\nlook\nEOF\n"), std::string::npos) << example;
    const ProgramRun r = runAsWritten(example);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("\nlevel: Expert 5\n"), std::string::npos) << r.out;

    std::string withDump = example;
    withDump.insert(withDump.rfind("EOF\n"), "dump\n");
    testing_support::removeTree(data + "/root");
    const ProgramRun d = runAsWritten(withDump);
    EXPECT_EQ(d.code, 0) << d.err;
    EXPECT_NE(d.out.find("\n  LevelsN "), std::string::npos) << d.out;
    EXPECT_NE(d.out.find("\n    LayerColor tag=-1 z=0 pos=(0,0) world=(0,0) size=(320,480) opacity=255 "
                         "color=(136,133,133)\n"),
              std::string::npos)
        << d.out;
}

// The README's commands that play boards, run as they stand there.
TEST_F(Program, TheReadmeBoardCommandsRunAsWritten) {
    const struct {
        const char* script;
        std::vector<std::string> shown;
    } cases[] = {
        {"examples/play-a-level.txt", {"\nlevel: Beginner 1\n", "text=\"Score: 54\"", "\nBegLevelEnd1=1\n"}},
        {"examples/saved-board-resume.txt", {"\nscore: 18\n", "\nlevel: Beginner 2\n", "\nBegLevel=2\n"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        const std::string block = readmeBlock(c.script);
        ASSERT_NE(block.find("./build/dravomel --board --seed 1 --data "), std::string::npos) << block;
        testing_support::removeTree(data + "/root");
        const ProgramRun r = runAsWritten(block);
        EXPECT_EQ(r.code, 0) << r.err;
        for (const std::string& shown : c.shown) EXPECT_NE(r.out.find(shown), std::string::npos) << shown;
    }
}

// What a newcomer gets wrong first: each message names its cause, and what
// is only dropped lets the commands go on.
TEST_F(Program, FirstDayMistakesNameTheirCause) {
    const std::string file = data + "/script.txt";
    const struct {
        const char* name;
        std::string script;
        std::string options;
        int code;
        std::string err;
    } cases[] = {
        {"a frame of nothing", "dump\n", "--frame 0x0", 2,
         "dravomel: --frame 0x0 is out of range: width and height are each 1 to 16384 pixels\n"},
        {"a frame too large", "dump\n", "--frame 640x100000", 2,
         "dravomel: --frame 640x100000 is out of range: width and height are each 1 to 16384 pixels\n"},
        {"a frame that is no frame", "dump\n", "--frame 640", 2,
         "dravomel: --frame takes WIDTHxHEIGHT in pixels, each 1 to 16384, for example 640x960\n"},
        {"a byte-order mark", "\xEF\xBB\xBF" "dump\n", "", 0, ""},
        {"taps outside the window", "tap 400 100\ntap 160 480\ntap -1 5\ndump\n", "", 0,
         "dravomel: line 1: tap dropped: 400 100 is outside the window 320x480\n"
         "dravomel: line 2: tap dropped: 160 480 is outside the window 320x480\n"
         "dravomel: line 3: tap dropped: -1 5 is outside the window 320x480\n"},
        {"a tap below a tall window", "tap 160 570\ndump\n", "--frame 1080x1920", 0,
         "dravomel: line 1: tap dropped: 160 570 is outside the window 320x569\n"},
        {"a data folder that is a file", "dump\n", "--data " + file, 2,
         "dravomel: cannot make the data folder " + file + ": Not a directory\n"},
        {"a data folder in a file", "dump\n", "--data " + file + "/d", 2,
         "dravomel: cannot make the data folder " + file + "/d: Not a directory\n"},
        {"a path with a blank, unquoted", "dump\n", "--data my data", 2,
         "dravomel: unexpected argument 'data'\nusage: dravomel [--frame WxH]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramRun r = run(c.script, c.options);
        EXPECT_EQ(r.code, c.code);
        EXPECT_EQ(r.err.substr(0, c.err.size()), c.err);
        if (c.code == 0) {
            EXPECT_EQ(r.err, c.err);
            EXPECT_EQ(r.out.rfind("Scene tag=-1 z=0 pos=(0,0)", 0), 0u) << "the title is dumped:\n" << r.out;
        }
    }
}

// Without --language the language comes from LANG, as the help says.
TEST_F(Program, WithoutALanguageOptionLangChooses) {
    const struct {
        const char* lang;
        const char* language;
    } cases[] = {
        {"LANG=ru_RU.UTF-8", "Language=RUSSIAN\n"},
        {"LANG=de_DE.UTF-8", "Language=ENGLISH\n"},
        {"unset LANG;", "Language=ENGLISH\n"},
    };
    std::ofstream(data + "/script.txt") << "settings\n";
    for (const auto& c : cases) {
        const ProgramRun r = runShell(std::string(c.lang) + " " + DRAVOMEL_BINARY + " --data " + data +
                                      "/d --seed 7 --script " + data + "/script.txt");
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_NE(r.out.find(c.language), std::string::npos) << c.lang << "\n" << r.out;
    }
}

TEST_F(Program, HelpPrintsTheUsageTheCommandsAndTheExitStatuses) {
    for (const char* option : {"--help", "-h"}) {
        const ProgramRun r = run("dump\n", option);
        EXPECT_EQ(r.code, 0) << option;
        EXPECT_EQ(r.out.rfind("usage: dravomel [--frame WxH]", 0), 0u) << r.out;
        for (const char* line : {"\n  tap X Y ", "\n  key back ", "\n  quit ", "\nExit status:\n", "\n  1  ", "\n  2  ",
                                 "seconds, 0 to 86400\n", "\n  --frame     640x960 ",
                                 "$XDG_DATA_HOME/dravomel when XDG_DATA_HOME is an absolute path,\n",
                                 "else $HOME/.local/share/dravomel", "\n  --language  from LANG: "}) {
            EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
        }
        EXPECT_EQ(r.out.find("Scene"), std::string::npos) << "nothing ran";
    }
}

TEST_F(Program, NothingRunsAfterTheBackKeyEndsTheApp) {
    const std::string title = run("dump\n").out;
    // A tap on Play would open a board and write its saved board.
    const ProgramRun r = run("dump\nkey back\ndump\ntap 160 319\nwait 1\nsettings\ncalls\n");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, title);
    EXPECT_TRUE(r.err.empty()) << r.err;
    EXPECT_FALSE(engine::fileExists(data + "/d/begin.plist"));
}

TEST_F(Program, InputInTheBackgroundIsDroppedAndSaidSo) {
    const ProgramRun r = run("background\ntap 160 319\nkey back\nforeground\nwait 1\ndump\n");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("\n  HelloWorld "), std::string::npos) << "the title is still up and running:\n" << r.out;
    EXPECT_NE(r.err.find("line 2: tap dropped: the app is in the background"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("line 3: key back dropped: the app is in the background"), std::string::npos) << r.err;
    EXPECT_FALSE(engine::fileExists(data + "/d/begin.plist"));
}

TEST_F(Program, TheBackKeyDuringATransitionDoesNothing) {
    // The board's menu button brings a title in, which listens for the key.
    const ProgramRun r = run("tap 286 458\nwait 0.1\nkey back\nwait 1\ndump\n", "--board");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out.rfind("Scene tag=-1 z=0 pos=(0,0) world=(0,0) size=(320,480)\n  HelloWorld ", 0), 0u) << r.out;
}

TEST_F(Program, AFirstScreenThatCannotBeBuiltNamesTheMissingFileAndExitsOne) {
    struct Case {
        const char* removed;
        const char* options;
        const char* message;
    };
    const Case cases[] = {
        {"iphonehd/bg_menu.jpg", "", "the title screen could not be built: cannot find the picture \"bg_menu.jpg\""},
        {"iphonehd/button.plist", "", "the title screen could not be built: cannot find the sheet \"button.plist\", the frame "},
        {"iphonehd/block.plist", "--board", "the board could not be built: cannot find the sheet \"block.plist\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.removed);
        const std::string assets = testing_support::copyAssetsWithout({c.removed});
        ASSERT_FALSE(assets.empty());
        const ProgramRun r = run("dump\n", std::string("--assets ") + assets + " " + c.options);
        testing_support::removeTree(assets);
        EXPECT_EQ(r.code, 1);
        EXPECT_NE(r.err.find(std::string("dravomel: ") + c.message), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
}

// The screens' coordinates of the two designs' titles and level selections.
struct TitleTaps {
    const char* play;
    const char* levelSelection;
    const char* firstLevel;
};
constexpr TitleTaps kClassicTaps{"tap 160 319", "tap 92 72", "tap 98.67 396.67"};
constexpr TitleTaps kNewTaps{"tap 160 319.2", "tap 60 72", "tap 92.8 381"};

// A copy of the assets in `folder` lacking `frames` of `sheet` or the
// picture `picture`, in every resolution folder.
bool makeDamagedAssets(const std::string& folder, const char* sheet, const std::vector<std::string>& frames,
                       const char* picture) {
    if (std::system(("rm -rf " + folder + " && cp -r " + testing_support::assetsDir() + " " + folder).c_str()) != 0) {
        return false;
    }
    for (const char* resolution : {"iphone", "iphonehd", "ipadhd"}) {
        const std::string in = folder + "/" + resolution + "/";
        if (sheet != nullptr && !testing_support::removeFramesFromSheetFile(in + sheet, frames)) return false;
        if (picture != nullptr && std::remove((in + picture).c_str()) != 0) return false;
    }
    return true;
}

// A board lacking a file is not built: as the first screen the program
// ends; opened from the title or the level selection, the screen below
// stays and takes taps, and each failure names the file once.
TEST_F(Program, ABoardLackingAFileIsNotBuiltAndNamesIt) {
    const struct {
        const char* name;
        const char* sheet;
        const char* frame;
        const char* picture;
        bool newDesign;
        const char* missing;
    } cases[] = {
        {"a block sheet without one colour", "block.plist", "blok_red.png", nullptr, false, "frame \"blok_red.png\""},
        {"a block sheet without one arrow", "block.plist", "blok_greenL.png", nullptr, true,
         "frame \"blok_greenL.png\""},
        {"no grid picture", nullptr, nullptr, "setka.png", false, "picture \"setka.png\""},
        {"no new-design grid picture", nullptr, nullptr, "setkaN.png", true, "picture \"setkaN.png\""},
        {"a button without its disabled picture", "button.plist", "undo_del.png", nullptr, false,
         "frame \"undo_del.png\""},
        {"a reset panel without its yes button", "buttonN.plist", "reset_yes.png", nullptr, true,
         "frame \"reset_yes.png\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::removeTree(data + "/d");
        const std::string assets = data + "/assets";
        ASSERT_TRUE(makeDamagedAssets(assets, c.sheet, {c.frame ? c.frame : ""}, c.picture));
        const std::string options = "--assets " + assets;
        if (c.newDesign) {
            ASSERT_EQ(run("set isNewDesign 1\n", options).code, 0);
        }
        const std::string cannotFind = std::string("cannot find the ") + c.missing + "\n";

        const ProgramRun first = run("dump\n", options + " --board");
        EXPECT_EQ(first.code, 1);
        EXPECT_EQ(first.err, "dravomel: the board could not be built: " + cannotFind);
        EXPECT_TRUE(first.out.empty()) << first.out;

        const TitleTaps& taps = c.newDesign ? kNewTaps : kClassicTaps;
        const ProgramRun later = run(std::string(taps.play) + "\nwait 1\n" + taps.levelSelection + "\nwait 0.5\n" +
                                         taps.firstLevel + "\nwait 1\ndump\n",
                                     options);
        EXPECT_EQ(later.code, 0) << later.err;
        EXPECT_EQ(later.err, "dravomel: line 1: a screen could not be built: " + cannotFind +
                                 "dravomel: line 6: a screen could not be built: " + cannotFind);
        // Play left the title running: it opened the level selection, which
        // stays when its board cannot be built.
        const std::string levelSelection = c.newDesign ? "\n  MenuLayerN " : "\n  MenuLayer ";
        EXPECT_NE(later.out.find(levelSelection), std::string::npos) << later.out;
        EXPECT_EQ(later.out.find("Levels"), std::string::npos) << later.out;
        EXPECT_FALSE(engine::fileExists(data + "/d/begin.plist"));
    }
}

// Only Master boards use the black blocks: without their frame a Beginner
// board plays, and its load button, once Master is the current set, leaves
// it in play. Each failure names what it lacked, and only that.
TEST_F(Program, ALoadButtonWhoseBoardCannotBeBuiltLeavesTheBoardInPlay) {
    const std::string assets = data + "/assets";
    ASSERT_TRUE(makeDamagedAssets(assets, "button.plist", {"load_ru.png"}, nullptr));
    ASSERT_TRUE(testing_support::removeFramesFromSheetFile(assets + "/iphonehd/block.plist", {"blok_black.png"}));
    const ProgramRun r = run("set Status 2\ntap 112 458\nwait 1\nset Status 0\nset Language RUSSIAN\ntap 112 458\n"
                             "wait 1\ncalls\nlook\nset Language ENGLISH\ntap 112 458\ncalls\n",
                             "--assets " + assets + " --board");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err,
              "dravomel: line 2: a screen could not be built: cannot find the frame \"blok_black.png\"\n"
              "dravomel: line 6: a screen could not be built: cannot find the frame \"load_ru.png\"\n");
    // The boards that were not built asked for no banner and played no
    // sound; the board below still draws and loads.
    const std::string startUp = "log D/main: dravomel_app_init\njni setVisibleAdmobJNI (Z)V false\n";
    const std::string loaded = "jni showAdmobJNI ()V\njni setVisibleAdmobJNI (Z)V true\nsound play.wav\n";
    ASSERT_GT(r.out.size(), startUp.size() + loaded.size()) << r.out;
    EXPECT_EQ(r.out.substr(0, startUp.size()), startUp) << r.out;
    EXPECT_EQ(r.out.substr(startUp.size(), 2), "  ") << "the board is drawn next:\n" << r.out;
    EXPECT_EQ(r.out.substr(r.out.size() - loaded.size()), loaded) << r.out;
}

// A key cut short at a NUL byte would be stored under another name.
TEST_F(Program, SetRefusesANulByte) {
    for (const std::string& line : {std::string("set Na\0me 1\n", 12), std::string("set Name va\0lue\n", 16)}) {
        const ProgramRun r = run("set Kept 5\n" + line + "set After 1\n");
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.err.find("dravomel: line 2: set takes no NUL byte in its key or value"), std::string::npos)
            << r.err;
        const std::string stored = run("settings\n").out;
        EXPECT_NE(stored.find("Kept=5\n"), std::string::npos) << stored;
        EXPECT_EQ(stored.find("Na"), std::string::npos) << stored;
        EXPECT_EQ(stored.find("After"), std::string::npos) << stored;
    }
}

TEST_F(Program, SameSeedSameOutput) {
    const std::string script = "dump\ntap 160 240\nwait 1\ndump\ncalls\n";
    const ProgramRun a = run(script);
    testing_support::removeTree(data + "/d");
    const ProgramRun b = run(script);
    EXPECT_EQ(a.out, b.out);
    EXPECT_EQ(a.code, 0);
}

}  // namespace
