/*
 * Builds boards of both designs from prepared settings, saved files and picture sheets, and checks
 * the state they start in. A board takes its set, level, clock, score and flags from the settings
 * while it is created, so each case stores its values first and builds afterwards. The later tests
 * feed in damaged input: an unknown set, missing sheets, impossible cell sizes and clock digits
 * out of range. Some of it is replaced by a default, while a sheet that cannot be played with
 * yields no board at all.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "board/board_text.h"
#include "board/levels.h"
#include "common/level_sets.h"
#include "engine/collections.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "tests/board_support.h"
#include "tests/game_test.h"

namespace {

using testing_support::makeBoard;

class BoardConstruction : public testing_support::GameTest {};

std::string clockText(const game::BoardRules& board) {
    const game::ClockLabels& c = board.clockLabels;
    // A missing label gives a text that matches no expected time, so the comparison fails instead
    // of the test crashing.
    for (const engine::Label* l : {c.minTens, c.minUnits, c.colon, c.secTens, c.secUnits}) {
        if (l == nullptr) return "(missing label)";
    }
    return c.minTens->getString() + c.minUnits->getString() + c.colon->getString() + c.secTens->getString() +
           c.secUnits->getString();
}

TEST_F(BoardConstruction, CurrentLevelAndItsStoredTimeAndScore) {
    // A missing level and a stored 0 both open level 1. The prefix for time and score carries the
    // opened level, so its number follows the level column, not the stored one.
    const struct {
        int set;
        const char* levelKey;
        int stored;  // -1: the key is missing
        int level;
        const char* statPrefix;
    } cases[] = {
        {0, "BegLevel", -1, 1, "BegLev1"},
        {1, "ExpLevel", 0, 1, "ExpLev1"},
        {1, "ExpLevel", 12, 12, "ExpLev12"},
        {2, "MasLevel", 5, 5, "MastLev5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.levelKey << " " << c.stored);
        setUpPlatform();
        settings().setIntegerForKey("Status", c.set);
        // A -1 is not written, which leaves the key absent; the last check of the loop relies on
        // that.
        if (c.stored >= 0) settings().setIntegerForKey(c.levelKey, c.stored);
        const std::string p = c.statPrefix;
        // "Des" holds the tens and "Ed" the units: minutes 0 and 3, seconds 2 and 0 must read
        // 03:20.
        settings().setIntegerForKey(p + "_tmMinDes", 0);
        settings().setIntegerForKey(p + "_tmMinEd", 3);
        settings().setIntegerForKey(p + "_tmSecDes", 2);
        settings().setIntegerForKey(p + "_tmSecEd", 0);
        settings().setIntegerForKey(p + "_LevCount", 250);
        auto board = makeBoard<game::Levels>();
        ASSERT_TRUE(board);
        const int levels[] = {board->begLevel, board->expLevel, board->masLevel};
        EXPECT_EQ(levels[c.set], c.level);
        EXPECT_EQ(board->levelSet, c.set);
        ASSERT_NE(board->levelNumberLabel, nullptr);
        EXPECT_EQ(board->levelNumberLabel->getString(), std::to_string(c.level));
        EXPECT_EQ(clockText(*board), "03:20");
        ASSERT_NE(board->scoreLabel, nullptr);
        EXPECT_EQ(board->scoreLabel->getString(), "250");
        EXPECT_EQ(board->levelScore, 250);
        // A stored 0 is read, never written back.
        EXPECT_EQ(settings().hasKey(c.levelKey), c.stored >= 0);
    }
}

TEST_F(BoardConstruction, SettingsFlagsAndStartState) {
    settings().setIntegerForKey("TotalCount", 4321);
    // The flag is stored the other way round: 1 means sound off, 0 or a missing key means on.
    settings().setIntegerForKey("Sound", 1);
    settings().setIntegerForKey("Theme", 1);
    auto classic = makeBoard<game::Levels>();
    ASSERT_TRUE(classic);
    EXPECT_EQ(classic->totalCount, 4321);
    EXPECT_FALSE(classic->isSound);
    EXPECT_EQ(classic->screenSize, engine::Size(320, 480));
    EXPECT_EQ(classic->blockSize, 22);
    EXPECT_EQ(classic->undoTag, 0);
    ASSERT_NE(classic->itemUndo, nullptr);
    // Undo stays disabled until there is a move to take back, in step with the undo tag of 0
    // above.
    EXPECT_FALSE(classic->itemUndo->isEnabled());
    EXPECT_FALSE(classic->boardBusy || classic->clockStopped || classic->endShown || classic->setFinished ||
                 classic->saveAfterSlide || classic->slideInProgress);
    EXPECT_TRUE(classic->isScheduled("LevTimer"));
    for (const auto* collection : {static_cast<const engine::Ref*>(classic->contactGroup.get()),
                                   static_cast<const engine::Ref*>(classic->slideCandidates.get())}) {
        EXPECT_NE(collection, nullptr);
    }

    // "Theme" keeps its 1 from above, and the new design takes it up as nightMode 1.
    settings().setIntegerForKey("Sound", 0);
    auto fresh = makeBoard<game::LevelsN>();
    ASSERT_TRUE(fresh);
    EXPECT_TRUE(fresh->isSound);
    EXPECT_EQ(fresh->nightMode, 1);
}

// The first board of a run shows no banner; every later one asks for it.
TEST_F(BoardConstruction, AppliesTheAdRule) {
    takeCalls();
    // The board is let go at once. What tells the next one that it is not the first is kept in the
    // settings, not in a board.
    makeBoard<game::Levels>();
    EXPECT_EQ(settings().getIntegerForKey("Reklam"), 1);
    EXPECT_TRUE(takeCalls().empty());
    // The other design on purpose: the rule runs across both, and the stored value stays 1 instead
    // of counting up.
    makeBoard<game::LevelsN>();
    EXPECT_EQ(settings().getIntegerForKey("Reklam"), 1);
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"jni showAdmobJNI ()V", "jni setVisibleAdmobJNI (Z)V true"}));
}

TEST_F(BoardConstruction, SavedBoardFileIsCreatedEmptyAndOtherwiseLeftAlone) {
    settings().setIntegerForKey("Status", 1);
    makeBoard<game::Levels>();
    engine::RefPtr<engine::Dictionary> written(
        engine::Dictionary::createWithContentsOfFile(dataDir() + "/exp.plist"));
    // An empty board is still written as a file with text in it, so the two checks together tell a
    // file without entries from no file.
    EXPECT_NE(readDataFile("exp.plist"), "");
    EXPECT_EQ(written->count(), 0u);
    EXPECT_EQ(readDataFile("begin.plist"), "");

    // A saved board that does not fit this window is replaced by a new
    // board, and its file is kept as it is.
    const std::string stale =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
        "<key>count</key><string>1</string><key>dictag1</key><string>7</string>"
        "<key>dictip1</key><string>dyn</string><key>tag7_X</key><string>1.000000</string>"
        "<key>tag7_Y</key><string>2.000000</string></dict></plist>\n";
    // The file must be in place before the board is built, as it is read then.
    writeDataFile("begin.plist", stale);
    settings().setIntegerForKey("Status", 0);
    auto board = makeBoard<game::Levels>();
    // The two fives have nothing to do with each other. The stale file has five keys but describes
    // a single block, so five blocks on the board show that a new one was laid out.
    EXPECT_EQ(board->savedBoard->count(), 5u);
    EXPECT_EQ(board->dynamicBlocks->count(), 5u);
    EXPECT_EQ(readDataFile("begin.plist"), stale);
}

TEST_F(BoardConstruction, UnknownSetReadsNoLevelAndHasNoFile) {
    // The sets are 0, 1 and 2. With 7 no level key is chosen, so the stored 9 is not picked up and
    // begLevel stays 0.
    settings().setIntegerForKey("Status", 7);
    settings().setIntegerForKey("BegLevel", 9);
    auto board = makeBoard<game::Levels>();
    ASSERT_TRUE(board);
    EXPECT_EQ(board->begLevel, 0);
    EXPECT_EQ(board->savedBoard->count(), 0u);
    for (const char* file : {"begin.plist", "exp.plist", "mast.plist"}) EXPECT_EQ(readDataFile(file), "") << file;
}

// Missing frames are an asset fault. Without the button sheet a board
// could not be left, without the block sheet it could not be played: no
// board is built, and nothing of a board or of a level end is written.
TEST_F(BoardConstruction, NoButtonSheetOrNoBlockSheetBuildsNoBoard) {
    auto* cache = engine::SpriteFrameCache::getInstance();
    // Takes away the button frames only, so the block frames are still there and the missing
    // buttons alone must stop the creation.
    cache->removeSpriteFramesFromFile("button.plist");
    EXPECT_EQ(game::Levels::create(), nullptr);
    EXPECT_EQ(game::LevelsN::create(), nullptr);

    // The reverse case: everything goes, then the buttons come back, which leaves the block frames
    // missing.
    cache->removeSpriteFrames();
    cache->addSpriteFramesWithFile("button.plist");
    EXPECT_EQ(game::Levels::create(), nullptr);
    EXPECT_EQ(game::LevelsN::create(), nullptr);
    // "Reklam" is among the keys because a creation that fails must not count as the first board
    // of a run.
    for (const char* key : {"BegLevelEnd1", "TotalCount", "BegLevel", "Reklam"}) {
        EXPECT_FALSE(settings().hasKey(key)) << key;
    }
}

// The cell size is the whole-number part of the measuring frame's width; a
// damaged sheet whose cell is not 1 to 1000 points builds no board, as a
// missing sheet does. Widths are in pixels of the iphonehd folder (scale 2).
TEST_F(BoardConstruction, ABlockSheetCellOutside1To1000PointsBuildsNoBoard) {
    // Pixels are halved, then the fraction is dropped: 45 gives 22.5 and so 22. The limits are 2
    // pixels for 1 point and 2000 for 1000; 2002 would be 1001 and 1 would be 0.5, so neither
    // builds a board.
    const struct {
        const char* pixels;
        int blockSize;  // 0: no board
    } cases[] = {
        {"44", 22},   {"45", 22},  {"2", 1},     {"2000", 1000}, {"2002", 0},   {"1", 0},    {"0", 0},
        {"-44", 0},   {"nan", 0},  {"inf", 0},   {"-inf", 0},    {"1e39", 0},   {"1600000000", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pixels);
        setUpPlatform();
        ASSERT_TRUE(testing_support::loadMeasureFrame(dataDir(), c.pixels));
        auto classic = makeBoard<game::Levels>();
        auto next = makeBoard<game::LevelsN>();
        if (c.blockSize == 0) {
            EXPECT_FALSE(classic);
            EXPECT_FALSE(next);
            // The refusal must come before anything is stored for a level end.
            EXPECT_FALSE(settings().hasKey("BegLevelEnd1"));
        } else {
            ASSERT_TRUE(classic && next);
            EXPECT_EQ(classic->blockSize, c.blockSize);
            EXPECT_EQ(next->blockSize, c.blockSize);
        }
    }
}

// Damaged stored digits count as 0; the others are shown as stored.
TEST_F(BoardConstruction, StoredClockDigitsOutside0To9CountAs0) {
    // Each digit is judged by itself: in the last row -1, 10 and INT_MIN become 0 while the 9
    // beside them stays. The extreme values check that no digit is cut down to a seemingly valid
    // one.
    const struct {
        int minTens, minUnits, secTens, secUnits;
        const char* shown;
    } cases[] = {
        {7, 9, 5, 3, "79:53"},
        {0, 0, 0, INT_MAX, "00:00"},
        {-1, 10, INT_MIN, 9, "00:09"},
    };
    for (const auto& c : cases) {
        setUpPlatform();
        // With no set and no level stored the board opens Beginner level 1, hence this prefix.
        settings().setIntegerForKey("BegLev1_tmMinDes", c.minTens);
        settings().setIntegerForKey("BegLev1_tmMinEd", c.minUnits);
        settings().setIntegerForKey("BegLev1_tmSecDes", c.secTens);
        settings().setIntegerForKey("BegLev1_tmSecEd", c.secUnits);
        auto board = makeBoard<game::Levels>();
        ASSERT_TRUE(board);
        EXPECT_EQ(clockText(*board), c.shown);
    }
}

}  // namespace
