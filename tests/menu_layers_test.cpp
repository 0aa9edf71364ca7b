/*
 * Drives the classic and the new-design level menu, MenuLayer and MenuLayerN, through their
 * buttons and frames. Tests store settings first and create the screen afterwards, since the
 * labels, ticks and colours they check are there as soon as create returns. A level button only
 * records the tap; a periodic tick acts on it later, opening a board or the restart prompt, so
 * tests run 0.8 seconds after a press. Results are read from the recorded calls, the settings
 * file, the saved board files and the scene stack.
 */
#include "screens/menu_layers.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "board/levels.h"
#include "engine/collections.h"
#include "engine/director.h"
#include "engine/settings_store.h"
#include "screens/title_screens.h"
#include "tests/game_test.h"

namespace {

using game::MenuLayer;
using game::MenuLayerN;
using testing_support::GameTest;

// Window 320 x 480; blocks 22 points; level buttons 124 x 24.
constexpr float kW = 320;
// Most expected positions below are built from this size, so they follow the layout's own
// proportions and not fixed coordinates.
constexpr float kBs = 22;

// Adds to GameTest what the menu tests share. The templates take either screen class, which works
// because both have members of the same names, such as levelsMenu and pagesLayer.
class MenuLayersTest : public GameTest {
protected:
    // Drops the calls recorded while the screen came up, so that a later takeCalls returns only
    // what the test itself caused. The returned pointer does not own the screen: a test that reads
    // it after a board has replaced the scene must hold a RefPtr.
    template <class Screen>
    Screen* open() {
        Screen* screen = Screen::create();
        runInScene(screen);
        takeCalls();
        return screen;
    }

    // The flush puts the values into the settings file, which some tests read back through a
    // second SettingsStore. Keys not named here keep their values, so a later call in the same
    // test adds to the earlier ones.
    void set(const std::map<std::string, int>& values) {
        for (const auto& [key, value] : values) settings().setIntegerForKey(key, value);
        settings().flush();
    }

    // A saved board holding one entry, as if a level were in progress.
    void writeSavedBoard(const std::string& file) {
        // The single entry makes the file tell its own story: savedBoardEntries gives 1 while it
        // is untouched and 0 once the menu has emptied it.
        engine::RefPtr<engine::Dictionary> board(engine::Dictionary::create());
        board->setObject(engine::String::create("1"), "tag1_Color");
        ASSERT_TRUE(board->writeToFile(dataDir() + "/" + file));
    }
    std::size_t savedBoardEntries(const std::string& file) {
        engine::RefPtr<engine::Dictionary> board(engine::Dictionary::createWithContentsOfFile(dataDir() + "/" + file));
        return board->count();
    }

    // The name of the class of the running scene's only child.
    std::string topScreen() {
        // Compares by class name, so a test can tell a menu from a title or a board without
        // holding a pointer to a screen that may have been released.
        const engine::Node* screen = runningScreen();
        return screen == nullptr ? "(none)" : screen->typeName();
    }

    template <class Screen>
    engine::MenuItem* button(Screen* screen, int level) {
        // Each level button carries its level number as its tag. The result is null when the menu
        // has no such level.
        return dynamic_cast<engine::MenuItem*>(screen->levelsMenu->getChildByTag(level));
    }

    // What the pages layer shows beside the level buttons: "text@x,y" for
    // labels and "frame@x,y" for sprites, in page-strip coordinates.
    template <class Screen>
    std::vector<std::string> marksOn(Screen* screen) {
        // Keeps the order of the children, which the tick and score test relies on: it expects the
        // number of a level first, then its tick, score and time.
        std::vector<std::string> out;
        for (const auto& child : screen->pagesLayer->getChildren()) {
            std::string what;
            if (auto* label = dynamic_cast<engine::Label*>(child.get())) what = label->getString();
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child.get())) what = sprite->getFrameName();
            // Leaves out nodes that are neither text nor named sprites, and those at another
            // z-order than the marks of the levels.
            if (what.empty() || child->getLocalZOrder() != 5) continue;
            std::ostringstream s;
            // The stream rounds numbers to its default six significant digits, so expected text
            // has to be made with a stream as well, as the at helper below does.
            s << what << "@" << child->getPositionX() << "," << child->getPositionY();
            out.push_back(s.str());
        }
        return out;
    }
};

// An empty string stands for a null item, an item of another kind or one without a sprite as its
// picture, so a wrong button shows up as a failed comparison and not as a crash.
std::string frameOf(engine::MenuItem* item) {
    auto* sprite = dynamic_cast<engine::MenuItemSprite*>(item);
    auto* picture = sprite ? dynamic_cast<engine::Sprite*>(sprite->getNormalImage()) : nullptr;
    return picture ? picture->getFrameName() : "";
}

// --- building ----------------------------------------------------------------

TEST_F(MenuLayersTest, EachSetShowsItsLevelsAndUnknownSetsShowEighty) {
    struct Case {
        int status;
        int buttons;
        const char* total;
    };
    // Besides the three known sets, a stored status of 7 or -1 must give 80 levels and the bare
    // word Total, with no score line under it.
    const Case cases[] = {{0, 80, "Beginner Total:\n0"}, {1, 75, "Expert Total:\n0"}, {2, 70, "Master Total:\n0"},
                          {7, 80, "Total"}, {-1, 80, "Total"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        set({{"Status", c.status}});
        for (bool newDesign : {false, true}) {
            // Both branches are cast to Node so that the conditional has one type. The dynamic
            // casts below then leave just one of classic and modern non-null, and that one
            // supplies the menu and the label.
            auto* screen = newDesign ? static_cast<engine::Node*>(MenuLayerN::create())
                                     : static_cast<engine::Node*>(MenuLayer::create());
            auto* classic = dynamic_cast<game::MenuLayer*>(screen);
            auto* modern = dynamic_cast<game::MenuLayerN*>(screen);
            engine::Menu* levels = classic ? classic->levelsMenu : modern->levelsMenu;
            engine::Label* total = classic ? classic->totalLabel : modern->totalLabel;
            EXPECT_EQ(static_cast<int>(levels->getChildren().size()), c.buttons);
            EXPECT_NE(levels->getChildByTag(c.buttons), nullptr);
            // Together with the child count, this shows that the tags end at the last level of the
            // set.
            EXPECT_EQ(levels->getChildByTag(c.buttons + 1), nullptr);
            EXPECT_EQ(total->getString(), c.total);
        }
    }
}

TEST_F(MenuLayersTest, LevelButtonsRunDownTwoColumnsOfTenOnEachPage) {
    // Classic: left edge = arrow x (bs / 1.5) + bs, first row 6 rows above
    // the middle. New design: left edge bs + bs / 2.5, first row 5.5 rows up.
    struct Case {
        bool newDesign;
        int status;
        int level;
        float x, y;
    };
    // Positions are button centres, so half the button width, 62, is added to the left edge. This
    // gives about 14.67 + 22 + 62 = 98.67.
    const float classicLeft = kBs / 1.5f + kBs + 62;
    const float classicTop = 240 + 6 * (24 + kBs / 3);
    const float newLeft = kBs + kBs / 2.5f + 62;
    const float newTop = 240 + 5.5f * (24 + kBs / 3);
    // One row is the button height plus a third of a block, about 31.33 points. Classic level 1
    // therefore sits at 428 - 31.33 = 396.67.
    const float row = 24 + kBs / 3;
    const float column = 124 + kBs / 4;
    // Twenty levels fill a page, ten to a column, and each page lies one window width further
    // right. Level 75 is number 74 from 0: page 74 / 20 = 3, place 14 on it, hence second column,
    // fifth row.
    const Case cases[] = {
        {false, 0, 1, classicLeft, classicTop - row},
        {false, 0, 10, classicLeft, classicTop - 10 * row},
        {false, 0, 11, classicLeft + column, classicTop - row},
        {false, 0, 20, classicLeft + column, classicTop - 10 * row},
        {false, 0, 21, classicLeft + kW, classicTop - row},
        {false, 1, 75, classicLeft + 3 * kW + column, classicTop - 5 * row},
        {false, 2, 70, classicLeft + 3 * kW, classicTop - 10 * row},
        {true, 0, 1, newLeft, newTop - row},
        {true, 0, 17, newLeft + column, newTop - 7 * row},
        {true, 0, 80, newLeft + 3 * kW + column, newTop - 10 * row},
        {true, 1, 71, newLeft + 3 * kW + column, newTop - row},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.newDesign ? "new" : "classic") << " set " << c.status << " level "
                                          << c.level);
        set({{"Status", c.status}});
        engine::MenuItem* item = nullptr;
        if (c.newDesign) {
            item = button(MenuLayerN::create(), c.level);
        } else {
            item = button(MenuLayer::create(), c.level);
        }
        ASSERT_NE(item, nullptr);
        // The screen may add up the same terms in another order, so float rounding is allowed for.
        EXPECT_NEAR(item->getPositionX(), c.x, 1e-3);
        EXPECT_NEAR(item->getPositionY(), c.y, 1e-3);
    }
}

TEST_F(MenuLayersTest, OnlyFinishedLevelsShowTickScoreAndTime) {
    // Master keeps "Mas" for the finished flag and "MastLev" for the rest.
    set({{"Status", 2},
         {"MasLevelEnd2", 1}, {"MastLev2_LevCount", 144}, {"MastLev2_tmMinDes", 1}, {"MastLev2_tmMinEd", 2},
         {"MastLev2_tmSecDes", 3}, {"MastLev2_tmSecEd", 4},
         {"MasLevelEnd5", 1},  // finished with no time: four zeros
         {"MasLevelEnd7", 2}, {"MastLev7_LevCount", 81}, {"MastLev7_tmSecEd", 9},  // not 1: not finished
         {"MastLev8_LevCount", 25}, {"MastLev8_tmMinEd", 3},                      // in progress
         {"BegLevelEnd3", 1}, {"BegLev3_LevCount", 500}});                        // another set
    // Both designs must give the same marks at the same offsets from their buttons, so one
    // expected list is built from the button positions and used for each.
    for (bool newDesign : {false, true}) {
        SCOPED_TRACE(newDesign ? "new" : "classic");
        std::vector<std::string> marks;
        engine::MenuItem* level2 = nullptr;
        engine::MenuItem* level5 = nullptr;
        std::string total;
        if (newDesign) {
            auto* screen = MenuLayerN::create();
            marks = marksOn(screen);
            level2 = button(screen, 2);
            level5 = button(screen, 5);
            total = screen->totalLabel->getString();
        } else {
            auto* screen = MenuLayer::create();
            marks = marksOn(screen);
            level2 = button(screen, 2);
            level5 = button(screen, 5);
            total = screen->totalLabel->getString();
        }
        auto at = [](const std::string& what, float x, float y) {
            std::ostringstream s;
            s << what << "@" << x << "," << y;
            return s.str();
        };
        const float x2 = level2->getPositionX(), y2 = level2->getPositionY();
        const float x5 = level5->getPositionX(), y5 = level5->getPositionY();
        std::vector<std::string> expected;
        // Only levels 2 and 5 are finished, so the list has 70 numbers plus three marks for each
        // of the two, 76 in all. Levels 7 and 8 have scores but contribute only their number.
        for (int n = 1; n <= 70; ++n) {
            expected.push_back(std::to_string(n) + "@");  // numbers: checked by prefix below
            if (n == 2) {
                expected.push_back(at("galka.png", x2 + 62 - kBs / 2, y2));
                // 4.5 is a double, so the sum is made in double and then narrowed to float, the
                // type of a position, before it is printed.
                expected.push_back(at("144", x2, static_cast<float>(y2 + kBs / 4.5)));
                expected.push_back(at("Time: 12:34", x2, y2 - kBs / 4));
            }
            if (n == 5) {
                expected.push_back(at("galka.png", x5 + 62 - kBs / 2, y5));
                expected.push_back(at("0", x5, static_cast<float>(y5 + kBs / 4.5)));
                expected.push_back(at("Time: 00:00", x5, y5 - kBs / 4));
            }
        }
        ASSERT_EQ(marks.size(), expected.size());
        for (std::size_t i = 0; i < marks.size(); ++i) {
            // An expected text ending in @ is a level number without its position; for it only the
            // beginning of the mark is compared. The other marks must match in full.
            if (expected[i].back() == '@') {
                EXPECT_EQ(marks[i].rfind(expected[i], 0), 0u) << marks[i];
            } else {
                EXPECT_EQ(marks[i], expected[i]);
            }
        }
        // Level 1 has a single mark, so index 1 is the number of level 2. Its place is half a
        // block in from the button's left edge.
        EXPECT_EQ(marks[1], at("2", x2 - 62 + kBs / 2, y2));
        // Finished or not, every score of the set counts; other sets do not.
        EXPECT_EQ(total, "Master Total:\n250");
    }
}

// A damaged stored digit shows as 0, as on the board.
TEST_F(MenuLayersTest, StoredClockDigitsOutside0To9ShowAs0) {
    set({{"Status", 0}, {"BegLevelEnd1", 1}, {"BegLev1_tmMinDes", -1}, {"BegLev1_tmMinEd", 10},
         {"BegLev1_tmSecDes", INT_MIN}, {"BegLev1_tmSecEd", INT_MAX},
         {"BegLevelEnd2", 1}, {"BegLev2_tmMinDes", 4}, {"BegLev2_tmMinEd", 12}, {"BegLev2_tmSecDes", 5},
         {"BegLev2_tmSecEd", 9}});
    std::vector<std::string> times;
    for (const std::string& mark : marksOn(MenuLayer::create())) {
        // Cuts the position off at the @ so that only the clock text is compared.
        if (mark.rfind("Time: ", 0) == 0) times.push_back(mark.substr(0, mark.find('@')));
    }
    // Each digit is judged alone. Level 2 stores 4, 12, 5 and 9, and only the 12 turns into 0,
    // giving 40:59.
    EXPECT_EQ(times, (std::vector<std::string>{"Time: 00:00", "Time: 40:59"}));
}

TEST_F(MenuLayersTest, TotalsAndPicturesFollowTheLanguage) {
    struct Case {
        bool newDesign;
        const char* language;
        int status;
        const char* total;
        const char* question;
        const char* suffix;
    };
    // Only the exact text RUSSIAN switches the language; an empty value and lower-case russian
    // both give English. The score of 12 sits on the last level of each set, so a sum that stopped
    // one level early would show 0.
    const Case cases[] = {
        {false, "RUSSIAN", 0, "Итого новичок:\n12", "Сбросить уровни?", "_ru"},
        {false, "RUSSIAN", 1, "Итого эксперт:\n12", "Сбросить уровни?", "_ru"},
        {true, "RUSSIAN", 2, "Итого мастер:\n12", "Сбросить всю стат.?", "_ru"},
        {false, "ENGLISH", 1, "Expert Total:\n12", "Reset all statistics?", ""},
        {true, "", 0, "Beginner Total:\n12", "Reset all statistics?", ""},
        {true, "russian", 2, "Master Total:\n12", "Reset all statistics?", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.language << " " << c.status << (c.newDesign ? " new" : " classic"));
        settings().setStringForKey("Language", c.language);
        set({{"Status", c.status}, {"BegLev80_LevCount", 12}, {"ExpLev75_LevCount", 12}, {"MastLev70_LevCount", 12}});
        std::vector<std::string> frames;
        std::string total, question;
        // A generic lambda, because the two screen classes are used only through member names they
        // have in common.
        auto collect = [&](auto* screen) {
            frames = {frameOf(screen->itemBack), frameOf(screen->itemReset), frameOf(screen->itemLeft),
                      frameOf(screen->itemRight), frameOf(screen->itemNo), frameOf(screen->itemYes)};
            total = screen->totalLabel->getString();
            question = screen->questionLabel->getString();
        };
        if (c.newDesign) {
            collect(MenuLayerN::create());
        } else {
            collect(MenuLayer::create());
        }
        const std::string ru = c.suffix;
        // The language suffix belongs to the four pictures with words on them; the arrows are the
        // same in both languages.
        EXPECT_EQ(frames, (std::vector<std::string>{"back" + ru + ".png", "reset" + ru + ".png", "arrow_left.png",
                                                    "arrow_ring.png", "reset_no" + ru + ".png",
                                                    "reset_yes" + ru + ".png"}));
        EXPECT_EQ(total, c.total);
        EXPECT_EQ(question, c.question);
    }
}

TEST_F(MenuLayersTest, NewDesignColoursFollowTheTheme) {
    struct Case {
        int theme;
        engine::Color3B background, total;
    };
    // Themes 1 and 2 look alike on this screen: a grey background with a white total, where theme
    // 0 has a light background with a black one.
    const Case cases[] = {{0, {237, 239, 234}, {0, 0, 0}},
                          {1, {136, 133, 133}, {255, 255, 255}},
                          {2, {136, 133, 133}, {255, 255, 255}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.theme);
        set({{"Theme", c.theme}, {"BegLevelEnd1", 1}});
        auto* screen = MenuLayerN::create();
        // The background has to be the first child, or this cast yields null and the test stops
        // here.
        auto* background = dynamic_cast<engine::LayerColor*>(screen->getChildren().front().get());
        ASSERT_NE(background, nullptr);
        EXPECT_EQ(background->getColor(), c.background);
        EXPECT_EQ(background->getOpacity(), 255);
        EXPECT_EQ(screen->getOpacity(), 0);
        EXPECT_EQ(screen->totalLabel->getColor(), c.total);
        EXPECT_EQ(screen->pagesLayer->getOpacity(), 0);
        // Text on the level buttons stays black in every theme, unlike the total. Level 1 is
        // stored as finished so that tick, score and time labels are looked at along with the
        // numbers.
        for (const auto& child : screen->pagesLayer->getChildren()) {
            if (auto* label = dynamic_cast<engine::Label*>(child.get())) {
                EXPECT_EQ(label->getColor(), engine::Color3B(0, 0, 0)) << label->getString();
            }
        }
    }
    // The stored theme is still 2 here, and the classic screen keeps its white total and its own
    // page opacity.
    auto* classic = MenuLayer::create();
    EXPECT_EQ(classic->totalLabel->getColor(), engine::Color3B::white());
    EXPECT_EQ(classic->pagesLayer->getOpacity(), 70);
}

// --- actions -----------------------------------------------------------------

TEST_F(MenuLayersTest, ArrowsPageTheStripAndStopAtBothEnds) {
    auto* screen = open<MenuLayer>();
    // Position of the strip after i presses, one window width per page. The last value repeats
    // because the fourth press finds page 3 already shown.
    const std::vector<float> strip = {0, -320, -640, -960, -960};
    for (int i = 1; i <= 4; ++i) {
        // No frame runs between the presses, so the page index and the strip must change within
        // the call itself.
        screen->goRing(screen->itemRight);
        EXPECT_EQ(screen->pageIndex, std::min(i, 3));
        EXPECT_EQ(screen->pagesLayer->getPositionX(), strip[static_cast<std::size_t>(i)]);
    }
    // The picture of the page shown sits in the middle of the window.
    EXPECT_EQ(screen->pagePictures[3]->getWorldPosition().x, kW / 2);
    // Three presses lead back to page 0 and a fourth must stay there.
    for (int i = 2; i >= -1; --i) {
        screen->goLeft(screen->itemLeft);
        EXPECT_EQ(screen->pageIndex, std::max(i, 0));
    }
    EXPECT_EQ(screen->pagesLayer->getPositionX(), 0);
    // Four presses each way make eight clicks: a press at either end still sounds although the
    // page does not move.
    EXPECT_EQ(takeCalls(), std::vector<std::string>(8, "sound click.wav"));

    set({{"Sound", 1}});
    // A stored Sound of 1 means silence. The arrows must still work, and only the recorded sounds
    // go away.
    auto* quiet = open<MenuLayerN>();
    quiet->goRing(quiet->itemRight);
    quiet->goLeft(quiet->itemLeft);
    EXPECT_EQ(quiet->pagesLayer->getPositionX(), 0);
    EXPECT_TRUE(takeCalls().empty());
}

// Steps: "tap N" presses level N, "tick" runs one tick, "reset" and "no"
// press the reset and "no" buttons.
TEST_F(MenuLayersTest, TickActsOnceOnTheLastTapAndDropsTheTapAfterThePanel) {
    struct Case {
        const char* name;
        std::vector<std::string> steps;
        int boardLevel;  // 0: no board opened
        bool panelShown;
    };
    // A tap made after the panel has come up is dropped by the next tick, even when the panel was
    // closed with no in between. That tick also clears the panel mark, so the following tap acts
    // again. Of several taps before one tick only the last counts, hence 12 after 5, 7 and 12.
    const Case cases[] = {
        {"no tap", {"tick", "tick"}, 0, false},
        {"one tap", {"tap 5", "tick"}, 5, false},
        {"several taps", {"tap 5", "tap 7", "tap 12", "tick"}, 12, false},
        {"tap while the panel is up", {"reset", "tap 5", "tick"}, 0, false},
        {"then the next tap acts", {"reset", "tap 5", "tick", "tap 6", "tick"}, 6, false},
        {"after no", {"reset", "no", "tap 5", "tick"}, 0, false},
        {"the tap after no", {"reset", "no", "tap 5", "tick", "tap 9", "tick"}, 9, false},
        {"restart prompt", {"tap 3", "tick"}, 0, true},
        {"restart prompt then no", {"tap 3", "tick", "no", "tap 5", "tick", "tap 4", "tick"}, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setUpPlatform();
        // Level 3's stored score of 1 opens the restart prompt.
        set({{"BegLevel", 2}, {"BegLev3_LevCount", 1}});
        auto* screen = open<MenuLayer>();
        // Without this reference the checks on levelClicked and panelShown after the loop would
        // read a deleted screen.
        const engine::RefPtr<MenuLayer> kept(screen);  // the board coming in releases its scene
        for (const std::string& step : c.steps) {
            if (step == "tick") {
                // Just long enough for one tick.
                runSeconds(0.8f);
            } else if (step == "reset") {
                screen->itemReset->activate();
            } else if (step == "no") {
                screen->itemNo->activate();
            } else {
                button(screen, std::stoi(step.substr(4)))->activate();
            }
        }
        // Shorter than the time between two ticks, so waiting for the board does not bring another
        // tick that could change the flags checked below.
        runSeconds(0.5f);  // the transition to a board
        auto* director = engine::Director::getInstance();
        if (c.boardLevel == 0) {
            EXPECT_EQ(topScreen(), "MenuLayer");
            EXPECT_EQ(settings().getIntegerForKey("BegLevel"), 2);
        } else {
            EXPECT_EQ(topScreen(), "Levels");
            EXPECT_EQ(director->getSceneCount(), 1u);
            EXPECT_EQ(director->lastTransition(), "move-in-left");
            EXPECT_EQ(settings().getIntegerForKey("BegLevel"), c.boardLevel);
        }
        // The tap is used up in every case, whether it opened a board, opened the prompt or was
        // dropped.
        EXPECT_FALSE(screen->levelClicked);
        EXPECT_EQ(screen->panelShown, c.panelShown);
    }
}

// The panel rests one window width to the right and slides to (0, 0). The prompt and the reset
// question share that panel, its label and its buttons; resetAllMode tells the yes button which of
// the two was asked, so it must change along with the question.
TEST_F(MenuLayersTest, RestartPromptSlidesInWithItsQuestionAndNoSlidesOut) {
    set({{"ExpLev9_LevCount", 1}, {"Status", 1}});
    auto* screen = open<MenuLayerN>();
    button(screen, 9)->activate();
    EXPECT_TRUE(takeCalls().empty());  // a tap alone does nothing audible
    runSeconds(0.8f);
    EXPECT_EQ(takeCalls(), std::vector<std::string>{"sound click.wav"});
    EXPECT_EQ(screen->questionLabel->getString(), "Start level again?");
    EXPECT_FALSE(screen->resetAllMode);
    // Runs on until the slide has ended; the position is exact only then.
    runSeconds(0.4f);
    EXPECT_EQ(screen->resetPanel->getPosition(), engine::Vec2(0, 0));
    screen->itemNo->activate();
    runSeconds(0.4f);
    EXPECT_EQ(screen->resetPanel->getPosition(), engine::Vec2(kW, 0));
    // The reset button puts the set's own question back.
    screen->itemReset->activate();
    EXPECT_EQ(screen->questionLabel->getString(), "Reset all statistics?");
    EXPECT_TRUE(screen->resetAllMode);
    EXPECT_EQ(topScreen(), "MenuLayerN");
}

TEST_F(MenuLayersTest, ChosenLevelIsStoredAndOnlyAnotherLevelEmptiesTheSavedBoard) {
    // A stored 0 is the level 1 the board opens: its saved board survives.
    struct Case {
        int status;
        const char* key;
        int stored;  // -1: never written
        int tapped;
        const char* file;
        bool kept;
    };
    // The saved board belongs to the stored level, so tapping that level again keeps it and any
    // other level empties it. With 4 stored, tap 4 keeps the file and tap 5 empties it; the files
    // of the other two sets stay as they are.
    const Case cases[] = {
        {0, "BegLevel", -1, 1, "begin.plist", true}, {0, "BegLevel", 0, 1, "begin.plist", true},
        {0, "BegLevel", -1, 2, "begin.plist", false}, {1, "ExpLevel", 4, 4, "exp.plist", true},
        {1, "ExpLevel", 4, 5, "exp.plist", false}, {2, "MasLevel", 0, 1, "mast.plist", true},
        {2, "MasLevel", 70, 1, "mast.plist", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.key << " " << c.stored << " tap " << c.tapped);
        setUpPlatform();
        set({{"Status", c.status}});
        // A stored value of -1 leaves the key out altogether, which must act like a stored 0.
        if (c.stored >= 0) set({{c.key, c.stored}});
        for (const char* file : {"begin.plist", "exp.plist", "mast.plist"}) writeSavedBoard(file);
        auto* screen = open<MenuLayer>();
        button(screen, c.tapped)->activate();
        runSeconds(0.8f);
        EXPECT_EQ(takeCalls(), std::vector<std::string>{"sound play.wav"});
        EXPECT_EQ(settings().getIntegerForKey(c.key), c.tapped);
        // A second store reads the file itself, so this fails if the level was changed only in
        // memory.
        EXPECT_EQ(engine::SettingsStore(settings().filePath()).getIntegerForKey(c.key), c.tapped) << "not flushed";
        for (const char* file : {"begin.plist", "exp.plist", "mast.plist"}) {
            const bool emptied = std::string(file) == c.file && !c.kept;
            EXPECT_EQ(savedBoardEntries(file), emptied ? 0u : 1u) << file;
        }
    }
}

// Every key of a level the reset writes, spelled out.
std::vector<std::string> statKeys(const std::string& endPrefix, const std::string& statPrefix, int level) {
    const std::string n = std::to_string(level);
    // The finished flag and the statistics take separate prefixes because the Master set spells
    // them differently: MasLevelEnd4, but MastLev4_LevCount.
    return {statPrefix + n + "_tmSecEd", statPrefix + n + "_tmSecDes", statPrefix + n + "_tmMinEd",
            statPrefix + n + "_tmMinDes", statPrefix + n + "_LevCount", endPrefix + n};
}

// Compares the whole settings file with a full copy of the old values, so a key that was changed,
// added or lost by mistake fails the test as well as one that was not reset.
TEST_F(MenuLayersTest, ResetAllClearsTheSetAndTheTotalAndNothingElse) {
    struct Case {
        bool newDesign;
        int status;
        const char* endPrefix;
        const char* statPrefix;
        const char* currentKey;
        int levels;
        const char* file;
    };
    const Case cases[] = {
        {false, 0, "BegLevelEnd", "BegLev", "BegLevel", 80, "begin.plist"},
        {true, 1, "ExpLevelEnd", "ExpLev", "ExpLevel", 75, "exp.plist"},
        {false, 2, "MasLevelEnd", "MastLev", "MasLevel", 70, "mast.plist"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        setUpPlatform();
        const std::string end = c.endPrefix, stat = c.statPrefix;
        // The set's own progress, and progress of every other kind.
        set({{"Status", c.status}, {c.currentKey, 7}, {"TotalCount", 900}, {"Sound", 0}, {"isNewDesign", c.newDesign},
             {end + "3", 1}, {stat + "3_LevCount", 64}, {stat + "3_tmSecEd", 5}, {stat + "3_tmMinDes", 2},
             {stat + std::to_string(c.levels) + "_LevCount", 9},
             {"BegLevelEnd90", 1}, {"ExpLevelEnd2", 1}, {"MasLevelEnd2", 1}, {"BegLev2_LevCount", 81},
             {"ExpLev2_LevCount", 81}, {"MastLev2_LevCount", 81}, {"MasLev2_LevCount", 5}});
        settings().setStringForKey("Language", "ENGLISH");
        for (const char* file : {"begin.plist", "exp.plist", "mast.plist"}) writeSavedBoard(file);
        std::map<std::string, std::string> expected;
        // Taken before the screen opens, so opening it must not write settings either. The current
        // level, the sound setting and the progress of the other sets are expected to keep these
        // values.
        for (const auto& [key, value] : settings().entries()) expected[key] = value;
        // The reset writes zeros for all levels of the set, including ones that had no keys
        // before: 80 levels of six keys make 480 for Beginner. BegLevelEnd90 lies past the last
        // level and keeps its 1.
        for (int n = 1; n <= c.levels; ++n) {
            for (const std::string& key : statKeys(end, stat, n)) expected[key] = "0";
        }
        // Level 2 of this set: its keys were set above with the others.
        expected["TotalCount"] = "0";

        // Exactly one of the two pointers is set, and the code below branches on which one it is.
        auto* classic = c.newDesign ? nullptr : open<MenuLayer>();
        auto* modern = c.newDesign ? open<MenuLayerN>() : nullptr;
        if (classic) {
            classic->itemReset->activate();
            classic->itemYes->activate();
        } else {
            modern->itemReset->activate();
            modern->itemYes->activate();
        }
        // One click for the reset button and one for yes; no frames have run yet, so the file read
        // below was written during the press.
        EXPECT_EQ(takeCalls(), (std::vector<std::string>{"sound click.wav", "sound click.wav"}));

        std::map<std::string, std::string> stored;
        for (const auto& [key, value] : engine::SettingsStore(settings().filePath()).entries()) stored[key] = value;
        EXPECT_EQ(stored, expected);
        for (const char* file : {"begin.plist", "exp.plist", "mast.plist"}) {
            EXPECT_EQ(savedBoardEntries(file), std::string(file) == c.file ? 0u : 1u) << file;
        }

        // A fresh screen of the same design replaces this one at once.
        runFrames(1);
        EXPECT_EQ(topScreen(), c.newDesign ? "MenuLayerN" : "MenuLayer");
        EXPECT_EQ(engine::Director::getInstance()->lastTransition(), "none");
        engine::Node* fresh = engine::Director::getInstance()->getRunningScene()->getChildren().front().get();
        EXPECT_NE(fresh, classic ? static_cast<engine::Node*>(classic) : modern);
        auto* freshTotal = c.newDesign ? dynamic_cast<game::MenuLayerN*>(fresh)->totalLabel
                                       : dynamic_cast<game::MenuLayer*>(fresh)->totalLabel;
        // Compares from the line break on, which leaves out the set's title and checks just the
        // score.
        EXPECT_EQ(freshTotal->getString().substr(freshTotal->getString().find('\n')), "\n0");
    }
}

TEST_F(MenuLayersTest, RestartClearsTheLevelTakesItsScoreOffTheTotalAndOpensItsBoard) {
    // The Master set, where the flag key and the statistics keys differ.
    set({{"Status", 2}, {"MasLevel", 2}, {"TotalCount", 30}, {"MasLevelEnd4", 1}, {"MastLev4_LevCount", 1},
         {"MastLev4_tmSecEd", 1}, {"MastLev4_tmSecDes", 2}, {"MastLev4_tmMinEd", 3}, {"MastLev4_tmMinDes", 4},
         {"MasLevelEnd5", 1}, {"MastLev5_LevCount", 29}});
    for (const char* file : {"begin.plist", "mast.plist"}) writeSavedBoard(file);
    // Level 4 gets six zeros, the total drops by that level's score from 30 to 29, and level 4
    // becomes the current one. Level 5 must come through untouched.
    std::map<std::string, std::string> expected;
    for (const auto& [key, value] : settings().entries()) expected[key] = value;
    for (const std::string& key : statKeys("MasLevelEnd", "MastLev", 4)) expected[key] = "0";
    expected["TotalCount"] = "29";
    expected["MasLevel"] = "4";

    auto* screen = open<MenuLayer>();
    const engine::RefPtr<MenuLayer> kept(screen);  // the board coming in releases its scene
    button(screen, 4)->activate();
    runSeconds(0.8f);
    // The yes button acts on this flag; with it set, the press below would reset the whole set and
    // not one level.
    ASSERT_FALSE(screen->resetAllMode);
    EXPECT_EQ(takeCalls(), std::vector<std::string>{"sound click.wav"});
    screen->itemYes->activate();
    EXPECT_EQ(takeCalls(), std::vector<std::string>{"sound play.wav"});

    std::map<std::string, std::string> stored;
    for (const auto& [key, value] : engine::SettingsStore(settings().filePath()).entries()) stored[key] = value;
    stored.erase("Reklam");  // the board's own count of boards opened
    EXPECT_EQ(stored, expected);
    // The saved board was that of level 2, so moving to level 4 empties it, while the Beginner
    // file is left alone.
    EXPECT_EQ(savedBoardEntries("mast.plist"), 0u);
    EXPECT_EQ(savedBoardEntries("begin.plist"), 1u);

    runSeconds(0.5f);
    EXPECT_EQ(topScreen(), "Levels");
    EXPECT_EQ(engine::Director::getInstance()->lastTransition(), "move-in-left");
    // Nothing pops a board: the screen below is released, with its panel and
    // flags as they were.
    EXPECT_EQ(engine::Director::getInstance()->getSceneCount(), 1u);
    EXPECT_TRUE(screen->panelShown);
    EXPECT_FALSE(screen->levelClicked);
}

TEST_F(MenuLayersTest, ExtremeStoredScoresKeepTheTotalsInRange) {
    struct Case {
        int first, second;
        const char* total;
    };
    // The sum stops at the limits of int and does not wrap: INT_MAX + 9 stays 2147483647 and
    // INT_MIN - 9 stays -2147483648. With both extremes the result is in range and comes out as
    // -1.
    const Case cases[] = {{INT_MAX, 9, "Beginner Total:\n2147483647"},
                          {INT_MIN, -9, "Beginner Total:\n-2147483648"},
                          {INT_MAX, INT_MIN, "Beginner Total:\n-1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        set({{"BegLev1_LevCount", c.first}, {"BegLev80_LevCount", c.second}});
        EXPECT_EQ(MenuLayer::create()->totalLabel->getString(), c.total);
    }

    // Restarting a level takes its score off a running total already at
    // the bottom of the range.
    set({{"BegLev1_LevCount", 0}, {"BegLev80_LevCount", 0}, {"BegLev4_LevCount", 1}, {"TotalCount", INT_MIN}});
    auto* screen = open<MenuLayerN>();
    button(screen, 4)->activate();
    runSeconds(0.8f);
    screen->itemYes->activate();
    // Taking 1 off INT_MIN would overflow, so the total stays where it is while the level's own
    // score is still cleared.
    EXPECT_EQ(settings().getIntegerForKey("TotalCount"), INT_MIN);
    EXPECT_EQ(settings().getIntegerForKey("BegLev4_LevCount"), 0);
}

TEST_F(MenuLayersTest, FromTheTitleToABoardAndBack) {
    // The title pushes the screen with a fade, as its menu button does.
    set({{"Status", 1}, {"ExpLevel", 3}});
    runInScene(game::HelloWorld::create());
    auto* screen = MenuLayer::create();
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(screen);
    engine::Director::getInstance()->pushScene(engine::TransitionFade::create(0.3f, scene));
    takeCalls();
    // The fade lasts 0.3 seconds: 0.2 falls inside it and another 0.2 goes past its end. The
    // banner call must come only in the second stretch.
    runSeconds(0.2f);
    EXPECT_TRUE(takeCalls().empty()) << "banner hidden before the fade ended";
    runSeconds(0.2f);
    EXPECT_EQ(takeCalls(), std::vector<std::string>{"jni setVisibleAdmobJNI (Z)V false"});

    // Page 4, then the top button of its right column: level 71.
    const engine::Vec2 right = screen->itemRight->getWorldPosition();
    // Real taps at window positions, unlike the direct activate calls elsewhere, so this also
    // covers where the buttons lie on the window.
    for (int i = 0; i < 3; ++i) tap(right.x, right.y);
    EXPECT_EQ(screen->pageIndex, 3);
    // Asked for only after paging, because the strip has moved by three window widths and the
    // button with it.
    const engine::Vec2 level = button(screen, 71)->getWorldPosition();
    tap(level.x, level.y);
    // The first part brings the tick that acts on the tap, the second lets the board's transition
    // finish.
    runSeconds(0.8f + 0.5f);
    EXPECT_EQ(topScreen(), "Levels");
    EXPECT_EQ(settings().getIntegerForKey("ExpLevel"), 71);

}

TEST_F(MenuLayersTest, BackPopsToTheTitleBelow) {
    runInScene(game::HelloWorldN::create());
    auto* modern = MenuLayerN::create();
    engine::Scene* second = engine::Scene::create();
    second->addChild(modern);
    engine::Director::getInstance()->pushScene(second);
    // The push takes effect during this frame; before it, the menu is not yet the running screen.
    runFrames(1);
    takeCalls();
    const engine::Vec2 back = modern->itemBack->getWorldPosition();
    tap(back.x, back.y);
    runFrames(1);
    EXPECT_EQ(topScreen(), "HelloWorldN");
    EXPECT_EQ(engine::Director::getInstance()->getSceneCount(), 1u);
    EXPECT_EQ(takeCalls(), std::vector<std::string>{"sound click.wav"});
}

// Back asks for a pop that is applied later, so presses and a tick can still reach the menu in
// between. Each of them must do nothing: a second pop would hit the title below, and a late tick
// would open a board over it.
TEST_F(MenuLayersTest, OnceItHasLeftForTheTitleNoPressOrTickActs) {
    struct Case {
        const char* name;
        int framesBefore;  // frames run before the presses
        std::vector<std::string> presses;
    };
    // 47 frames: the tick falls in the frame that applies the pop.
    const Case cases[] = {{"back twice", 1, {"back", "back"}}, {"a level, then back before the tick", 47, {"tap 5", "back"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setUpPlatform();
        runInScene(game::HelloWorld::create());
        auto* screen = MenuLayer::create();
        engine::Director::getInstance()->pushScene(engine::Scene::createWithChild(screen));
        runFrames(c.framesBefore);
        takeCalls();
        for (const std::string& press : c.presses) {
            if (press == "back") {
                screen->itemBack->activate();
            } else {
                button(screen, std::stoi(press.substr(4)))->activate();
            }
        }
        runSeconds(1.0f);
        // Stays false only if the title was not popped as well.
        EXPECT_FALSE(engine::Director::getInstance()->hasEnded());
        EXPECT_EQ(topScreen(), "HelloWorld");
        EXPECT_EQ(engine::Director::getInstance()->getSceneCount(), 1u);
        // A single click means that the second back made no sound either, and that the waiting tap
        // did not start a level.
        EXPECT_EQ(takeCalls(), std::vector<std::string>{"sound click.wav"});
        // The key was not written in this case, so 0 shows that the tap on level 5 was never
        // stored.
        EXPECT_EQ(settings().getIntegerForKey("BegLevel"), 0);
    }
}

// The tick comes every 48 frames, counted from the first frame the screen
// runs. A Back pressed 47 frames after a tap is applied at the end of the
// 48th frame, after that frame's tick has found the tap: that tick must open
// no board over the title coming back. Without the Back, the same tick opens
// the board, which shows the Back falls in the frame just before it.
TEST_F(MenuLayersTest, BackInTheFrameBeforeTheTickOpensNoBoard) {
    struct Case {
        bool newDesign;
        bool back;
        const char* shown;
    };
    const Case cases[] = {
        {false, true, "HelloWorld"},
        {true, true, "HelloWorldN"},
        {false, false, "Levels"},
        {true, false, "LevelsN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.newDesign ? "new" : "classic") << (c.back ? ", back" : ", no back"));
        setUpPlatform(640, 960, engine::LanguageType::English, c.newDesign);
        auto* director = engine::Director::getInstance();
        // A fatal assertion in here leaves only the lambda; the checks after the call still run.
        auto run = [&](auto* title, auto* screen) {
            runInScene(title);
            director->pushScene(engine::Scene::createWithChild(screen));
            runFrames(1);  // the push is applied at the end of this frame
            ASSERT_EQ(topScreen(), screen->typeName());
            takeCalls();
            button(screen, 5)->activate();
            runFrames(47);
            // Silence after 47 frames shows that the tick has not come yet, so the next frame is
            // the one under test.
            ASSERT_EQ(takeCalls(), std::vector<std::string>{});
            if (c.back) {
                const engine::Vec2 back = screen->itemBack->getWorldPosition();
                tap(back.x, back.y);
            }
            // The 48th frame, in which the tick meets both the waiting tap and, in the back cases,
            // the pop.
            runFrames(1);
            const std::vector<std::string> calls = takeCalls();
            if (c.back) {
                EXPECT_EQ(calls, std::vector<std::string>{"sound click.wav"});
            } else {
                EXPECT_EQ(calls, std::vector<std::string>{"sound play.wav"});
            }
        };
        if (c.newDesign) {
            run(game::HelloWorldN::create(), MenuLayerN::create());
        } else {
            run(game::HelloWorld::create(), MenuLayer::create());
        }
        runSeconds(2.0f);  // past the transition of a board and the next tick
        EXPECT_EQ(topScreen(), c.shown);
        EXPECT_EQ(director->getSceneCount(), 1u);
        // The chosen level is stored by the same tick that opens the board, so after a Back it
        // must still be unset.
        EXPECT_EQ(settings().getIntegerForKey("BegLevel"), c.back ? 0 : 5);
        EXPECT_FALSE(director->hasEnded());
    }
}

TEST_F(MenuLayersTest, ASecondYesActsNoMore) {
    for (bool resetAll : {false, true}) {
        SCOPED_TRACE(resetAll ? "reset all" : "restart");
        setUpPlatform();
        set({{"BegLev3_LevCount", 1}});
        auto* screen = open<MenuLayer>();
        if (resetAll) {
            screen->itemReset->activate();
        } else {
            button(screen, 3)->activate();
            runSeconds(0.8f);
        }
        // Drops the click made by the reset button or the prompt, leaving only the sounds of the
        // two yes presses.
        takeCalls();
        screen->itemYes->activate();
        // Follows with no frame between, while the first press is still waiting for its scene
        // change.
        screen->itemYes->activate();
        EXPECT_EQ(takeCalls().size(), 1u) << "one sound";
        runSeconds(0.5f);
        EXPECT_EQ(topScreen(), resetAll ? "MenuLayer" : "Levels");
        // A board that has come in releases what lies below it, so the
        // stack is one scene deep either way; the sound count above tells
        // that the second press did nothing.
        EXPECT_EQ(engine::Director::getInstance()->getSceneCount(), 1u);
    }
}

// The prompt must remember its own level. Level 5 is tapped while the question about level 3 is
// shown, and no tick runs before yes, so the tap is still waiting at that moment.
TEST_F(MenuLayersTest, RestartYesRestartsThePromptedLevelWhateverWasTappedSince) {
    set({{"BegLevel", 7}, {"BegLev3_LevCount", 1}, {"BegLevelEnd5", 1}, {"BegLev5_LevCount", 49}});
    auto* screen = open<MenuLayerN>();
    button(screen, 3)->activate();
    runSeconds(0.8f);
    ASSERT_EQ(screen->questionLabel->getString(), "Start level again?");
    button(screen, 5)->activate();
    screen->itemYes->activate();
    // Changes from 7 to the prompted 3 and not to the tapped 5, whose flag and score below must be
    // kept.
    EXPECT_EQ(settings().getIntegerForKey("BegLevel"), 3);
    EXPECT_EQ(settings().getIntegerForKey("BegLev3_LevCount"), 0);
    EXPECT_EQ(settings().getIntegerForKey("BegLevelEnd5"), 1);
    EXPECT_EQ(settings().getIntegerForKey("BegLev5_LevCount"), 49);
}

}  // namespace
