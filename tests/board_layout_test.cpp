/*
 * Builds complete boards in the classic design (game::Levels) and the new one (game::LevelsN) and
 * checks where the labels, buttons and waiting panels stand and which pictures, fonts and colours
 * they get. The tests store language, theme and set before makeBoard, so that the board is built
 * from them. Helpers check what both designs share, and take the parts that differ as arguments.
 * Positions are in points on a 320 by 480 area centred on (160, 240), with blocks of 22 points,
 * the "bs" of the comments below.
 */
#include <gtest/gtest.h>

#include <string>

#include "board/levels.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "tests/board_support.h"
#include "tests/game_test.h"

namespace {

using engine::Color3B;
using engine::Vec2;
using testing_support::childrenOf;
using testing_support::makeBoard;

class BoardLayout : public testing_support::GameTest {};

// Returns a marker instead of failing, so a missing item or a picture that is not a Sprite shows
// up as a readable mismatch in the caller's comparison.
std::string frameOf(const engine::MenuItemSprite* item) {
    if (item == nullptr) return "(missing)";
    const auto* sprite = dynamic_cast<const engine::Sprite*>(item->getNormalImage());
    return sprite ? sprite->getFrameName() : "(no sprite)";
}

// A missing item and an item without a disabled Sprite both give "(none)", which matches no
// expected picture name.
std::string disabledFrameOf(const engine::MenuItemSprite* item) {
    const auto* sprite = item ? dynamic_cast<const engine::Sprite*>(item->getDisabledImage()) : nullptr;
    return sprite ? sprite->getFrameName() : "(none)";
}

// The ASSERT leaves only this helper, so after a null node the calling test goes on with its other
// checks. EXPECT_FLOAT_EQ allows for rounding in the last digits, which is why expected values
// such as 34.285714f can be written out as decimals.
void expectAt(const engine::Node* node, float x, float y, const char* what) {
    ASSERT_NE(node, nullptr) << what;
    EXPECT_FLOAT_EQ(node->getPositionX(), x) << what;
    EXPECT_FLOAT_EQ(node->getPositionY(), y) << what;
}

// The panels' furniture that both designs share, and the variant pictures.
void expectPanels(const game::BoardRules& board, const std::string& ru, const std::string& panelPicture,
                  const char* questionFont, const char* question) {
    ASSERT_NE(board.endPanel, nullptr);
    // The end panel waits one full screen height below the visible area; its resting place at the
    // level end is (0, 0).
    expectAt(board.endPanel, 0, -480, "end panel");
    EXPECT_EQ(board.endPanel->getContentSize(), engine::Size(320, 480));
    EXPECT_EQ(board.endPanel->getOpacity(), 100);
    EXPECT_EQ(board.endPanel->getColor(), Color3B(0, 0, 0));
    EXPECT_EQ(board.endPanel->getLocalZOrder(), 6);
    // The suffix is "_ru" or empty, so the name is levend_ru.png or levend.png.
    EXPECT_EQ(frameOf(board.itemEnd), "levend" + ru + ".png");
    expectAt(board.itemEnd->getParent(), 160, 240, "end menu");

    ASSERT_NE(board.resetPanel, nullptr);
    // At x = 480 the panel lies wholly to the right of the 320 points that are visible.
    expectAt(board.resetPanel, 480, 0, "reset panel");
    EXPECT_EQ(board.resetPanel->getOpacity(), 100);
    const auto labels = childrenOf<engine::Label>(*board.resetPanel);
    // The count is asserted first, because the checks below index the list without looking at its
    // size.
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0]->getString(), question);
    EXPECT_EQ(labels[0]->getFontName(), questionFont);
    expectAt(labels[0], 160, 247, "question");
    const auto pictures = childrenOf<engine::Sprite>(*board.resetPanel);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0]->getFrameName(), panelPicture);
    expectAt(pictures[0], 160, 240, "panel picture");
    EXPECT_EQ(frameOf(board.itemNo), "reset_no" + ru + ".png");
    EXPECT_EQ(frameOf(board.itemYes), "reset_yes" + ru + ".png");
    // The height is the screen's centre less bs / 1.4: 240 - 22 / 1.4 = 224.285714.
    expectAt(board.itemNo->getParent(), 160, 224.285714f, "yes/no menu");
    // Only the order is fixed here: "no" stands to the left of "yes".
    EXPECT_LT(board.itemNo->getPositionX(), board.itemYes->getPositionX());
}

void expectTopButtonPictures(const game::BoardRules& board, const std::string& ru) {
    EXPECT_EQ(frameOf(board.itemUndo), "undo" + ru + ".png");
    // Undo is the one button whose disabled picture is checked too, as it is switched off while
    // there is nothing to undo.
    EXPECT_EQ(disabledFrameOf(board.itemUndo), "undo_del" + ru + ".png");
    EXPECT_EQ(frameOf(board.itemReset), "reset" + ru + ".png");
    EXPECT_EQ(frameOf(board.itemMenu), "menu" + ru + ".png");
    EXPECT_EQ(frameOf(board.itemLoad), "load" + ru + ".png");
}

struct Language {
    const char* stored;  // nullptr: the key is missing
    std::string suffix;
};
// The stored word is matched exactly: "Russian" in mixed case gets the unsuffixed pictures, just
// as "ENGLISH" and a missing key do.
const Language kLanguages[] = {{"RUSSIAN", "_ru"}, {"ENGLISH", ""}, {"Russian", ""}, {nullptr, ""}};

TEST_F(BoardLayout, ClassicDesign) {
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.stored ? language.stored : "(no language)");
        setUpPlatform();
        if (language.stored) settings().setStringForKey("Language", language.stored);
        auto board = makeBoard<game::Levels>();
        ASSERT_TRUE(board);
        const bool ru = !language.suffix.empty();

        ASSERT_NE(board->background, nullptr);
        EXPECT_EQ(board->background->getFileName(), "bg_fon.png");
        expectAt(board->background, 160, 240, "background");
        // The background is stretched to the screen's 480 points of height. Exact equality holds
        // only if the board does the same float division.
        EXPECT_EQ(board->background->getScaleY(), 480 / board->background->getContentSize().height);
        EXPECT_EQ(board->background->getLocalZOrder(), 0);
        ASSERT_NE(board->gridSprite, nullptr);
        EXPECT_EQ(board->gridSprite->getFileName(), "setka.png");
        expectAt(board->gridSprite, 160, 240, "grid");
        EXPECT_EQ(board->gridSprite->getLocalZOrder(), 1);
        expectAt(board->header, 160, 458, "header");
        expectAt(board->footer, 160, 18, "footer");

        // Five cells and bs / 1.4 left of the centre: 160 - 110 - 15.714286 = 34.285714. The
        // height is five and a half cells below it: 240 - 121 = 119.
        expectAt(board->levelNumberLabel, 34.285714f, 119, "level number");
        EXPECT_EQ(board->levelNumberLabel->getColor(), Color3B(178, 90, 22));
        // This mirrors the level number on the right, 160 + 110 + 15.714286, and stands one cell
        // lower, 119 - 22 = 97.
        expectAt(board->levelSetLabel, 285.714286f, 97, "set letter");
        EXPECT_EQ(board->levelSetLabel->getString(), "B");
        // The score uses bs / 1.5 even for Beginner: 160 + 110 + 14.666667 = 284.666667.
        expectAt(board->scoreLabel, 284.666667f, 119, "score");
        EXPECT_EQ(board->scoreLabel->getFontSize(), 11);

        const game::ClockLabels& clock = board->clockLabels;
        // The clock's five labels are separate nodes, checked from right to left, so x falls from
        // 45 to 25.684211.
        expectAt(clock.secUnits, 45, 97, "seconds units");
        expectAt(clock.secTens, 39.523810f, 97, "seconds tens");
        expectAt(clock.colon, 35.333333f, 97, "colon");
        expectAt(clock.minUnits, 31, 97, "minutes units");
        expectAt(clock.minTens, 25.684211f, 97, "minutes tens");
        EXPECT_EQ(clock.colon->getColor(), Color3B(255, 255, 255));
        EXPECT_TRUE(clock.colon->isSystemFont());

        // Around the header's centre by undo widths of 60: -2.1, -0.8, 0.8, 2.1.
        expectAt(board->itemUndo, 34, 458, "undo");
        expectAt(board->itemLoad, 112, 458, "load");
        expectAt(board->itemReset, 208, 458, "reset");
        expectAt(board->itemMenu, 286, 458, "menu");
        // The buttons' menu has order 5, under the end panel's 6.
        EXPECT_EQ(board->itemUndo->getParent()->getLocalZOrder(), 5);
        expectTopButtonPictures(*board, language.suffix);
        // In this design the panel picture follows the language as well (breset_ru.png), while the
        // new design uses breset.png for both languages.
        expectPanels(*board, language.suffix, "breset" + language.suffix + ".png", "fonts/FranklinGothic-Medium.ttf",
                     ru ? "Начать с начала?" : "Start level again?");
    }
}

// Expert and Master put the level number and set letter bs / 1.5 beyond
// five cells, Beginner bs / 1.4.
TEST_F(BoardLayout, ClassicLevelLabelsOfExpertAndMaster) {
    for (const int set : {1, 2}) {
        settings().setIntegerForKey("Status", set);
        auto board = makeBoard<game::Levels>();
        // With bs / 1.5 the label moves slightly inwards: 160 - 110 - 14.666667 = 35.333333,
        // against Beginner's 34.285714.
        expectAt(board->levelNumberLabel, 35.333333f, 119, "level number");
        expectAt(board->levelSetLabel, 284.666667f, 97, "set letter");
        EXPECT_EQ(board->levelSetLabel->getString(), set == 1 ? "E" : "M");
    }
}

TEST_F(BoardLayout, NewDesign) {
    const struct {
        int theme;
        Color3B background, text;
    } themes[] = {
        {0, {237, 239, 234}, {0, 0, 0}},
        {1, {136, 133, 133}, {255, 255, 255}},
        {2, {136, 133, 133}, {255, 255, 255}},  // any value but 0 is night
    };
    for (const Language& language : kLanguages) {
        for (const auto& theme : themes) {
            SCOPED_TRACE(testing::Message() << (language.stored ? language.stored : "(no language)") << " theme "
                                            << theme.theme);
            setUpPlatform(640, 960, engine::LanguageType::English, true);
            if (language.stored) settings().setStringForKey("Language", language.stored);
            settings().setIntegerForKey("Theme", theme.theme);
            // Master is chosen because the classic design would use bs / 1.5 for it; the level
            // number checked below still has to stand at bs / 1.4.
            settings().setIntegerForKey("Status", 2);
            auto board = makeBoard<game::LevelsN>();
            ASSERT_TRUE(board);
            const bool ru = !language.suffix.empty();

            // The panels may be colour layers too, so only the first one found is taken as the
            // background fill.
            const auto fills = childrenOf<engine::LayerColor>(*board);
            ASSERT_FALSE(fills.empty());
            EXPECT_EQ(fills[0]->getLocalZOrder(), 0);
            EXPECT_EQ(fills[0]->getColor(), theme.background);
            EXPECT_EQ(fills[0]->getOpacity(), 255);
            EXPECT_EQ(fills[0]->getContentSize(), engine::Size(320, 480));
            EXPECT_EQ(board->gridSprite->getFileName(), "setkaN.png");
            expectAt(board->gridSprite, 160, 240, "grid");
            // The new design has neither a header nor a footer picture, so no sprite on the board
            // may show one.
            for (const engine::Sprite* s : childrenOf<engine::Sprite>(*board)) {
                EXPECT_NE(s->getFrameName(), "header.png");
                EXPECT_NE(s->getFrameName(), "footer.png");
            }

            // bs / 1.4 for every set, and no set letter.
            expectAt(board->levelNumberLabel, 285.714286f, 108, "level number");
            EXPECT_EQ(board->levelNumberLabel->getColor(), Color3B(178, 90, 22));
            // Counting the labels also proves that the set letter is absent, since it would be an
            // eighth.
            EXPECT_EQ(childrenOf<engine::Label>(*board).size(), 7u);  // level, five clock labels, score

            expectAt(board->clockLabels.secUnits, 45, 108, "seconds units");
            expectAt(board->clockLabels.minTens, 25.684211f, 108, "minutes tens");
            EXPECT_EQ(board->clockLabels.colon->getColor(), theme.text);

            // The buttons lie in mirrored pairs around x = 160: 38.8 with 281.2, and 107.6 with
            // 212.4. That leaves the middle free for the score.
            expectAt(board->itemUndo, 38.8f, 461, "undo");
            expectAt(board->itemLoad, 107.6f, 461, "load");
            expectAt(board->itemReset, 212.4f, 461, "reset");
            expectAt(board->itemMenu, 281.2f, 461, "menu");
            expectAt(board->scoreLabel, 160, 461, "score");
            EXPECT_EQ(board->scoreLabel->getFontSize(), 24);
            EXPECT_EQ(board->scoreLabel->getColor(), theme.text);
            expectTopButtonPictures(*board, language.suffix);
            expectPanels(*board, language.suffix, "breset.png", "fonts/FranklinGothic-Book.ttf",
                         ru ? "Начать с начала?" : "Start level again?");
        }
    }
}

}  // namespace
