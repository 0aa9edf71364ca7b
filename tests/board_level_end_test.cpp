// The level end: an empty board writes the level's progress and shows the
// end panel, in both designs.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/levels.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/settings_store.h"
#include "tests/board_fixture.h"
#include "tests/board_support.h"

namespace {

using testing_support::childrenOf;

class LevelEnd : public testing_support::BoardFixture {};

// Each case stores the state of a level in progress, opens the board, empties it and runs one
// pass. It then checks the stored progress, the board's state, the end panel's contents and
// finally the panel's slide into view.
TEST_F(LevelEnd, WritesTheProgressAndShowsScoreTimeAndCup) {
    const struct {
        const char* name;
        bool newDesign;
        engine::LanguageType language;
        int set;
        int level;
        // A lone -1 is a marker and not a level number; the loop below turns it into every level
        // but the current one.
        std::vector<int> finished;  // levels of the set finished before; -1: all but this one
        // The lowest unfinished level comes next: with 1, 2, 4 and now 5 done, that is 3. If none
        // is left, or the set's last level was just finished, the current level stays.
        int nextLevel;
        bool cup;
        // Finishing a set's last level moves on to the next set, 0 to 1 and 1 to 2, while Master
        // stays at 2.
        int status;  // "Status" afterwards
        // Only the new design translates these texts; the classic case with Russian set still
        // expects English ones.
        const char* scoreText;
        const char* timeText;
    } cases[] = {
        {"a lower level unfinished", false, engine::LanguageType::English, 0, 5, {1, 2, 4}, 3, false, 0,
         "Score: 40", "Time: 12:34"},
        {"every other level finished", true, engine::LanguageType::English, 1, 10, {-1}, 10, false, 1,
         "Score: 40", "Time: 12:34"},
        {"Beginner's last level", true, engine::LanguageType::Russian, 0, 80, {}, 80, true, 1, "Очки: 40",
         "Время: 12:34"},
        {"Expert's last level, again", false, engine::LanguageType::Russian, 1, 75, {75}, 75, true, 2,
         "Score: 40", "Time: 12:34"},
        {"Master's last level", true, engine::LanguageType::English, 2, 70, {}, 70, true, 2, "Score: 40",
         "Time: 12:34"},
    };
    const char* const currentKeys[] = {"BegLevel", "ExpLevel", "MasLevel"};
    const char* const endKeys[] = {"BegLevelEnd", "ExpLevelEnd", "MasLevelEnd"};
    // These prefixes are not uniform: Master has "MastLev" here but "MasLevel" above, and the
    // stored keys depend on the exact spelling.
    const char* const statKeys[] = {"BegLev", "ExpLev", "MastLev"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setUpPlatform(640, 960, c.language, c.newDesign);
        engine::SettingsStore& store = settings();
        store.setStringForKey("Language", c.language == engine::LanguageType::Russian ? "RUSSIAN" : "ENGLISH");
        store.setIntegerForKey("Status", c.set);
        store.setIntegerForKey(currentKeys[c.set], c.level);
        store.setIntegerForKey("TotalCount", 100);
        // For Beginner level 5 this gives "BegLev5", and so keys such as "BegLev5_LevCount".
        const std::string stats = statKeys[c.set] + std::to_string(c.level);
        store.setIntegerForKey(stats + "_LevCount", 40);
        // The clock is stored digit by digit, so 1, 2, 3 and 4 become 12:34.
        store.setIntegerForKey(stats + "_tmMinDes", 1);
        store.setIntegerForKey(stats + "_tmMinEd", 2);
        store.setIntegerForKey(stats + "_tmSecDes", 3);
        store.setIntegerForKey(stats + "_tmSecEd", 4);
        const int levelCounts[] = {80, 75, 70};
        for (int n = 1; n <= levelCounts[c.set]; ++n) {
            const bool allButThis = c.finished == std::vector<int>{-1} && n != c.level;
            if (allButThis || std::count(c.finished.begin(), c.finished.end(), n) > 0) {
                store.setIntegerForKey(endKeys[c.set] + std::to_string(n), 1);
            }
        }
        if (c.newDesign) {
            openBoard<game::LevelsN>();
        } else {
            openBoard<game::Levels>();
        }
        // Flushes are counted from here, so those made while opening the board do not matter.
        const int flushes = store.flushCount();
        // Undo and the clock are put into the state opposite to the expected one, so the checks
        // below prove that the level end resets them.
        board->undoTag = 7;
        board->itemUndo->setEnabled(true);
        board->clockStopped = false;
        clearBoard();
        // Discards the calls recorded so far, so that only the level end's own sound is left to
        // compare.
        takeCalls();
        board->Static_isMoving();

        EXPECT_EQ(store.getIntegerForKey(endKeys[c.set] + std::to_string(c.level)), 1);
        EXPECT_EQ(store.getIntegerForKey(currentKeys[c.set]), c.nextLevel);
        // The level's 40 points are added to the stored total: 100 + 40 = 140.
        EXPECT_EQ(store.getIntegerForKey("TotalCount"), 140);
        EXPECT_EQ(store.getIntegerForKey("Status"), c.status);
        EXPECT_EQ(store.flushCount() - flushes, c.cup ? 3 : 2);
        EXPECT_EQ(board->setFinished, c.cup);
        EXPECT_TRUE(board->clockStopped);
        EXPECT_EQ(board->undoTag, 0);
        EXPECT_FALSE(board->itemUndo->isEnabled());
        EXPECT_TRUE(board->endShown);
        EXPECT_EQ(takeCalls(), std::vector<std::string>{"sound game_end.wav"});

        const auto labels = childrenOf<engine::Label>(*board->endPanel);
        ASSERT_EQ(labels.size(), 2u);
        const char* font = c.newDesign ? "fonts/FranklinGothic-Medium.ttf" : "fonts/Eurostile Bold.ttf";
        EXPECT_EQ(labels[0]->getString(), c.scoreText);
        EXPECT_EQ(labels[0]->getFontName(), font);
        EXPECT_EQ(labels[0]->getFontSize(), 16);
        EXPECT_EQ(labels[0]->getPosition(), engine::Vec2(160, 240));
        EXPECT_EQ(labels[1]->getString(), c.timeText);
        EXPECT_EQ(labels[1]->getFontSize(), 14);
        // The time stands bs / 1.4 below the score: 240 - 15.714286 = 224.285714. The cast brings
        // the double result down to the float that Vec2 holds.
        EXPECT_EQ(labels[1]->getPosition(), engine::Vec2(160, static_cast<float>(240 - 22 / 1.4)));
        const auto cups = childrenOf<engine::Sprite>(*board->endPanel);
        ASSERT_EQ(cups.size(), c.cup ? 1u : 0u);
        if (c.cup) {
            EXPECT_EQ(cups[0]->getFrameName(), "cup.png");
            EXPECT_EQ(cups[0]->getLocalZOrder(), 3);
            EXPECT_EQ(cups[0]->getPosition(), engine::Vec2(100, static_cast<float>(240 - 22 / 2.5)));
        }
        // The slide takes exactly 24 frames: after 23 the panel is still on its way, and the next
        // one brings it to rest.
        runFrames(23);
        EXPECT_NE(board->endPanel->getPosition(), engine::Vec2(0, 0));
        runFrames(1);
        EXPECT_EQ(board->endPanel->getPosition(), engine::Vec2(0, 0));
    }
}

}  // namespace
