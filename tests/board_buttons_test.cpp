/*
 * Calls the board's button handlers directly and checks what follows: panel positions, sounds,
 * scene changes, stored settings and the saved-board files. The usual course is to store settings,
 * build a board from them, put it in a running scene, empty the call record, press a handler and
 * let time run before looking. Sounds and platform calls share that one record, and taking it
 * empties it, so the place of each take decides which calls a later check can see. Settings have
 * to be stored before the board is built, since it reads them then.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "board/board_text.h"
#include "board/levels.h"
#include "engine/actions.h"
#include "engine/collections.h"
#include "engine/director.h"
#include "tests/board_play_support.h"
#include "tests/board_support.h"
#include "tests/game_test.h"

namespace {

using game::BoardRules;
using testing_support::makeBoard;

class BoardButtons : public testing_support::GameTest {
protected:
    static engine::Director& director() { return *engine::Director::getInstance(); }

    static engine::Node* topScreen() { return runningScreen(); }

    // Gives "(none)" when no screen runs, so that a comparison fails with a readable word instead
    // of dereferencing null.
    static std::string topType() {
        const engine::Node* top = topScreen();
        return top ? top->typeName() : "(none)";
    }

    // The sound lines among the calls.
    std::vector<std::string> takeSounds() {
        std::vector<std::string> sounds;
        // The whole record is taken here, so the lines left out, such as the "jni" ones, are gone
        // for later checks too.
        for (const std::string& call : takeCalls()) {
            // With start position 0, rfind can match only at the very beginning, which makes this
            // a prefix test.
            if (call.rfind("sound ", 0) == 0) sounds.push_back(call);
        }
        return sounds;
    }

    // The won state that the level end leaves: set `levelSet` and the
    // current levels as it would have, and write the settings it writes.
    template <class Board>
    engine::RefPtr<Board> wonBoard(int set, int level) {
        // The set indexes this table, so it must be 0, 1 or 2: wonBoard(1, 75) stores 75 under
        // "ExpLevel".
        static const char* const levelKeys[] = {"BegLevel", "ExpLevel", "MasLevel"};
        settings().setIntegerForKey("Status", set);
        settings().setIntegerForKey(levelKeys[set], level);
        auto board = makeBoard<Board>();
        runInScene(board.get());
        // This flag alone makes the won state. No level end runs here, so a test that needs the
        // step to the next level has to enter it by itself.
        board->endShown = true;
        return board;
    }

    // Lets the end panel leave and the next screen come in.
    void leaveEndPanel(BoardRules& board) {
        // Drops the calls made while the board was built and started, so that what the caller
        // takes afterwards begins with this press.
        takeCalls();
        board.goExit(nullptr);
        runSeconds(1.0f);
    }
};

// What can be seen of a board and the screens above it.
std::string observe(const BoardRules& board, std::vector<std::string> calls) {
    std::string s = "scenes " + std::to_string(engine::Director::getInstance()->getSceneCount());
    // The casts give both panels one type, which the braced list of the loop needs.
    for (const engine::Node* panel : {static_cast<const engine::Node*>(board.resetPanel),
                                      static_cast<const engine::Node*>(board.endPanel)}) {
        s += " panel " + std::to_string(panel->getPositionX()) + "," + std::to_string(panel->getPositionY());
    }
    s += " undo " + std::to_string(board.undoTag);
    // The calls are part of the text, so a press that only makes a sound also counts as a change.
    for (const std::string& c : calls) s += " | " + c;
    return s;
}

// With the end panel up only the end panel's own item acts: also the
// restart's yes item does nothing, as it would otherwise restart the level
// that the level end has just made current.
TEST_F(BoardButtons, EndPanelGuardsEveryButtonButItsOwn) {
    const struct {
        const char* name;
        std::function<void(BoardRules&)> press;
        bool actsWithEndPanel;
    } handlers[] = {
        {"goUndo", [](BoardRules& b) { b.goUndo(nullptr); }, false},
        {"goReset", [](BoardRules& b) { b.goReset(nullptr); }, false},
        {"goResetNo", [](BoardRules& b) { b.goResetNo(nullptr); }, false},
        {"goResetYes", [](BoardRules& b) { b.goResetYes(nullptr); }, false},
        {"goMenu", [](BoardRules& b) { b.goMenu(nullptr); }, false},
        {"goLoad", [](BoardRules& b) { b.goLoad(nullptr); }, false},
        {"goExit", [](BoardRules& b) { b.goExit(nullptr); }, true},
    };
    // Each handler gets a new platform and a new board in both rounds, so no press can change the
    // result of the next one.
    for (const auto& h : handlers) {
        for (const bool endShown : {false, true}) {
            SCOPED_TRACE(testing::Message() << h.name << (endShown ? " with" : " without") << " the end panel");
            setUpPlatform();
            settings().setIntegerForKey("Reklam", 1);
            auto board = makeBoard<game::Levels>();
            runInScene(board.get());
            // A launch that has landed gives goUndo a move to take back, so that its press has
            // something to show.
            testing_support::landLaunch(*board, game::Queue::Bottom, 3, 3, 2);
            board->endShown = endShown;
            takeCalls();
            // Taken with no calls at all, so that a single call recorded during the press makes
            // the two texts differ.
            const std::string before = observe(*board, {});
            h.press(*board);
            // Time for the panels to finish sliding, as their positions are part of the text that
            // is compared.
            runSeconds(0.5f);
            const bool acted = observe(*board, takeCalls()) != before;
            // Without the end panel all seven handlers must act. With it the expectation falls
            // back to the table: false for goMenu, true for goExit.
            EXPECT_EQ(acted, !endShown || h.actsWithEndPanel);
        }
    }
}

TEST_F(BoardButtons, PanelsSlideInAndOut) {
    auto board = makeBoard<game::LevelsN>();
    runInScene(board.get());
    takeCalls();
    board->goReset(nullptr);
    runSeconds(0.4f);
    // At 0,0 the panel lies over the board; its place when away is 320, one window width to the
    // right.
    EXPECT_EQ(board->resetPanel->getPosition(), engine::Vec2(0, 0));
    board->goResetNo(nullptr);
    runSeconds(0.4f);
    EXPECT_EQ(board->resetPanel->getPosition(), engine::Vec2(320, 0));
    EXPECT_EQ(takeSounds(), (std::vector<std::string>{"sound click.wav", "sound click.wav"}));

    // Sound off: the same moves, silent.
    settings().setIntegerForKey("Sound", 1);
    // The board reads the setting while it is built, and a stored 1 means sound off. A new board
    // is therefore needed; the one above keeps its sound.
    auto quiet = makeBoard<game::Levels>();
    takeCalls();
    quiet->goReset(nullptr);
    EXPECT_TRUE(takeSounds().empty());
}

TEST_F(BoardButtons, EachWayOffOpensItsScreenWithItsTransitionAndSound) {
    const struct {
        bool newDesign;
        const char* handler;
        const char* screen;
        const char* transition;
        const char* sound;
    } cases[] = {
        {false, "goMenu", "HelloWorld", "move-in-top", "sound click.wav"},
        {true, "goMenu", "HelloWorldN", "fade", "sound click.wav"},
        {false, "goLoad", "Levels", "flip", "sound play.wav"},
        {true, "goLoad", "LevelsN", "flip", "sound play.wav"},
        {false, "goResetYes", "Levels", "flip", "sound play.wav"},
        {true, "goResetYes", "LevelsN", "flip", "sound play.wav"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.handler << (c.newDesign ? " new design" : " classic"));
        setUpPlatform();
        // Both designs share BoardRules, so one pointer of that type serves the presses below,
        // whichever board the row creates.
        BoardRules* board = nullptr;
        if (c.newDesign) {
            auto* b = game::LevelsN::create();
            runInScene(b);
            board = b;
        } else {
            auto* b = game::Levels::create();
            runInScene(b);
            board = b;
        }
        takeCalls();
        // Held as a std::string so that == compares the text; two const char pointers would be
        // compared by address.
        const std::string handler = c.handler;
        if (handler == "goMenu") board->goMenu(nullptr);
        if (handler == "goLoad") board->goLoad(nullptr);
        if (handler == "goResetYes") board->goResetYes(nullptr);
        // The board stops its clock at once and takes no more taps.
        EXPECT_FALSE(dynamic_cast<engine::Node*>(board)->isScheduled("LevTimer"));
        EXPECT_FALSE(board->acceptsTaps());
        const std::vector<std::string> sounds = takeSounds();
        // Stops the test here when nothing was played, as back() on an empty vector is undefined.
        ASSERT_FALSE(sounds.empty());
        // Only the last sound counts, so others before it would not fail the row.
        EXPECT_EQ(sounds.back(), c.sound);
        runFrames(1);
        // One frame into the transition the old board's scene is still on the stack beneath the
        // new one, hence two. Once the transition has ended the count is 1 again.
        EXPECT_EQ(director().getSceneCount(), 2u);
        EXPECT_EQ(topType(), c.screen);
        EXPECT_EQ(director().lastTransition(), c.transition);
    }
}

// From the second board of a run on, the board asks for the banner; the
// title hides it again.
TEST_F(BoardButtons, AdRuleAcrossBoards) {
    auto* first = game::Levels::create();
    runInScene(first);
    // Nothing was taken before this line, so it covers both building the first board and putting
    // it in its scene.
    EXPECT_TRUE(takeCalls().empty());
    first->goLoad(nullptr);
    // No time has run since the press, so the next board is already built inside goLoad. Its
    // banner calls come before the sound, and the order of this list checks that.
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"jni showAdmobJNI ()V", "jni setVisibleAdmobJNI (Z)V true",
                                                     "sound play.wav"}));
    // The new board takes its place on top only when time runs; it is looked up after the
    // transition.
    runSeconds(0.5f);
    auto* second = dynamic_cast<game::Levels*>(topScreen());
    ASSERT_NE(second, nullptr);
    second->goMenu(nullptr);
    const std::vector<std::string> calls = takeCalls();
    ASSERT_FALSE(calls.empty());
    // The title hides the banner in its init, which runs while goMenu creates it, so this call
    // comes ahead of the rest.
    EXPECT_EQ(calls.front(), "jni setVisibleAdmobJNI (Z)V false");
    runSeconds(0.5f);
    auto* title = topScreen();
    ASSERT_NE(title, nullptr);
    EXPECT_STREQ(title->typeName(), "HelloWorld");
}

TEST_F(BoardButtons, RestartClearsTheLevelAndNothingLateUndoesIt) {
    settings().setIntegerForKey("BegLevel", 3);
    settings().setIntegerForKey("TotalCount", 500);
    // Everything stored for Beginner level 3, each with a nonzero value, so that a key the restart
    // misses still reads 4 below.
    const char* keys[] = {"BegLev3_tmSecEd", "BegLev3_tmSecDes", "BegLev3_tmMinEd",
                          "BegLev3_tmMinDes", "BegLev3_LevCount", "BegLevelEnd3"};
    for (const char* key : keys) settings().setIntegerForKey(key, 4);
    auto board = makeBoard<game::Levels>();
    runInScene(board.get());
    testing_support::landLaunch(*board, game::Queue::Bottom, 3, 3, 2);
    board->goSaveLevel();
    // Checks the test's own ground: the file must hold entries now, or finding it empty after the
    // restart would prove nothing.
    ASSERT_GT(engine::RefPtr<engine::Dictionary>(
                  engine::Dictionary::createWithContentsOfFile(dataDir() + "/begin.plist"))->count(), 0u);
    // A move still running ends in a save 0.2 s from now.
    board->saveAfterSlide = true;
    // The late save is hung on a block of the old board. If the restart left it running, it would
    // write that board back into the emptied file and a score of 99 into the settings. The lambda
    // captures by reference, which holds because all the time it could run in passes inside this
    // test.
    static_cast<engine::Node*>(board->dynamicBlocks->getLastObject())
        ->runAction(engine::Sequence::create({engine::DelayTime::create(0.2f), engine::CallFunc::create([&] {
                                                  board->levelScore = 99;
                                                  board->goSaveLevel();
                                              })}));
    // Only the difference is compared later, so the flushes of the set-up and of goSaveLevel do
    // not matter.
    const int flushes = settings().flushCount();

    board->goResetYes(nullptr);
    // The restart's one flush, then the new board's ad counter.
    EXPECT_EQ(settings().flushCount(), flushes + 2);
    // One second is well past the 0.2 s of the late save, so it would have struck by now if it
    // were still alive.
    runSeconds(1.0f);
    engine::RefPtr<engine::Dictionary> file(engine::Dictionary::createWithContentsOfFile(dataDir() + "/begin.plist"));
    EXPECT_EQ(file->count(), 0u);
    for (const char* key : keys) EXPECT_EQ(settings().getIntegerForKey(key), 0) << key;
    // The total over all levels and the current level do not belong to the cleared level and must
    // survive the restart.
    EXPECT_EQ(settings().getIntegerForKey("TotalCount"), 500);
    EXPECT_EQ(settings().getIntegerForKey("BegLevel"), 3);
    // The set was never stored in this test, so the key would exist only if the restart or the new
    // board had written it.
    EXPECT_FALSE(settings().hasKey("Status"));

    auto* fresh = dynamic_cast<game::Levels*>(topScreen());
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->begLevel, 3);
    // The cleared entries would have shown a score of 4 and a clock of 44:44, so the zeros prove
    // that the new board was built after the clearing.
    const std::string look = game::drawBoard(*fresh);
    EXPECT_NE(look.find("score: 0\nclock: 00:00\n"), std::string::npos) << look;
}

TEST_F(BoardButtons, SecondPressOfTheEndPanelItemDoesNothing) {
    auto board = wonBoard<game::Levels>(0, 5);
    takeCalls();
    board->goExit(nullptr);
    // The second press falls 0.2 s after the first. The 1.5 s that follow give a second push or
    // sound time to show itself.
    runSeconds(0.2f);
    board->goExit(nullptr);
    runSeconds(1.5f);
    // The board that came in released the won one: one push, one sound.
    EXPECT_EQ(director().getSceneCount(), 1u);
    EXPECT_EQ(takeSounds(), std::vector<std::string>{"sound play.wav"});
}

// After the level end: the won set's file is emptied, and the next board or,
// after the last Master level, the title comes in.
TEST_F(BoardButtons, LeavingTheEndPanel) {
    // Winning Beginner 80 leads into the next set, at the level stored for it, 4; winning Beginner
    // 5 leads to level 6 of the same set. In both Master rows level 70 is current afterwards and
    // the title is expected instead of a board.
    const struct {
        const char* name;
        bool newDesign;
        int set, level;           // the won level
        int setAfter, levelAfter; // as the level end leaves them
        const char* emptied;
        const char* kept;
        const char* screen;
        const char* transition;
        const char* sound;
    } cases[] = {
        {"Beginner 80", false, 0, 80, 1, 4, "begin.plist", "exp.plist", "Levels", "move-in-right", "sound play.wav"},
        {"Expert 75", true, 1, 75, 2, 9, "exp.plist", "mast.plist", "LevelsN", "move-in-right", "sound play.wav"},
        {"Master 70", false, 2, 70, 2, 70, "mast.plist", "begin.plist", "HelloWorld", "move-in-left",
         "sound click.wav"},
        {"Master 69, 70 left", true, 2, 69, 2, 70, "mast.plist", "begin.plist", "HelloWorldN", "move-in-left",
         "sound click.wav"},
        {"Beginner 5", false, 0, 5, 0, 6, "begin.plist", "exp.plist", "Levels", "move-in-right", "sound play.wav"},
    };
    static const char* const levelKeys[] = {"BegLevel", "ExpLevel", "MasLevel"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setUpPlatform();
        // A file with one entry, so that emptying it shows as a count of 0, while the other set's
        // file can be compared character by character.
        const std::string inProgress = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>count</key>"
                                       "<string>3</string></dict></plist>";
        writeDataFile(c.emptied, inProgress);
        writeDataFile(c.kept, inProgress);
        // The RefPtr b ends with its block below. This one keeps the board alive for the raw
        // pointer, also after its scene has been replaced.
        engine::RefPtr<engine::Node> keep;
        BoardRules* board = nullptr;
        if (c.newDesign) {
            auto b = wonBoard<game::LevelsN>(c.set, c.level);
            keep = b.get();
            board = b.get();
        } else {
            auto b = wonBoard<game::Levels>(c.set, c.level);
            keep = b.get();
            board = b.get();
        }
        board->levelSet = c.setAfter;
        // The won set's own level moves on only when the set stays the same: Beginner 5 becomes 6,
        // while Beginner 80 keeps 80. The level of a newly reached set, such as 4 for Expert, goes
        // into the settings alone, where the next board reads it.
        int* levels[] = {&board->begLevel, &board->expLevel, &board->masLevel};
        *levels[c.set] = c.set == c.setAfter ? c.levelAfter : c.level;
        settings().setIntegerForKey("Status", c.setAfter);
        settings().setIntegerForKey(levelKeys[c.setAfter], c.levelAfter);

        leaveEndPanel(*board);
        engine::RefPtr<engine::Dictionary> emptied(
            engine::Dictionary::createWithContentsOfFile(dataDir() + "/" + c.emptied));
        // It is the won set's file that must be empty, although levelSet may have moved on:
        // begin.plist after Beginner 80, with levelSet already 1.
        EXPECT_EQ(emptied->count(), 0u);
        EXPECT_EQ(readDataFile(c.kept), inProgress);
        EXPECT_EQ(topType(), c.screen);
        EXPECT_EQ(director().lastTransition(), c.transition);
        const std::vector<std::string> sounds = takeSounds();
        EXPECT_EQ(sounds, std::vector<std::string>{c.sound});
        // The rows that end at the title fail this cast and skip the level check, since a title
        // has no current level.
        if (auto* next = dynamic_cast<BoardRules*>(topScreen())) {
            const int opened[] = {next->begLevel, next->expLevel, next->masLevel};
            EXPECT_EQ(next->levelSet, c.setAfter);
            // Only the entry of the current set is compared: after Beginner 80 that is opened[1],
            // the Expert level, which must be 4.
            EXPECT_EQ(opened[c.setAfter], c.levelAfter);
        }
    }
}

// A board whose creators hand back nothing stays where it is.
struct StrandedBoard : game::Levels {
    // The board gets its next screen from these two creators, so returning null here tests a
    // failed creation without touching the picture sheets.
    engine::Node* createTitleScreen() const override { return nullptr; }
    engine::Node* createBoard() const override { return nullptr; }
};

TEST_F(BoardButtons, NoScreenToOpenLeavesTheBoard) {
    engine::RefPtr<StrandedBoard> board(engine::createObject<StrandedBoard>());
    ASSERT_TRUE(board);
    runInScene(board.get());
    takeCalls();
    // Both handlers are pressed on the same board, as the first one, finding no title, must leave
    // it fully in play.
    board->goMenu(nullptr);
    board->goLoad(nullptr);
    runSeconds(0.5f);
    EXPECT_EQ(director().getSceneCount(), 1u);
    // The sound belongs to a screen that really opens, so a press that leads nowhere stays silent.
    EXPECT_TRUE(takeSounds().empty());
    EXPECT_TRUE(board->acceptsTaps());
    EXPECT_TRUE(board->isScheduled("LevTimer"));
    board->endShown = true;
    board->goExit(nullptr);
    // The same second that leaveEndPanel() allows, so a push made only after the panel has left
    // would be counted too.
    runSeconds(1.0f);
    EXPECT_EQ(director().getSceneCount(), 1u);
}

}  // namespace
