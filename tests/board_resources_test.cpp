// A board is built only when every picture, frame and font it uses is
// there; one that is not built names what it lacks and changes nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "board/levels.h"
#include "common/navigation.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/missing_resources.h"
#include "engine/settings_store.h"
#include "engine/sprite.h"
#include "screens/title_screens.h"
#include "tests/board_fixture.h"
#include "tests/board_support.h"

namespace {

using Names = std::set<std::string>;

class BoardResources : public testing_support::BoardFixture {
protected:
    void TearDown() override {
        game::setScreenNotBuiltHook(nullptr);
        BoardFixture::TearDown();
    }

    // The settings a board of `set` at its last level is built from.
    void storeBoardSettings(bool russian, int set) {
        static const char* const currentKeys[] = {"BegLevel", "ExpLevel", "MasLevel"};
        static const int lastLevels[] = {80, 75, 70};
        settings().setStringForKey("Language", russian ? "RUSSIAN" : "ENGLISH");
        settings().setIntegerForKey("Status", set);
        settings().setIntegerForKey(currentKeys[set], lastLevels[set]);
    }

    // Loads the project's block sheet without `frames` in place of the whole one.
    void loadBlockSheetWithout(const std::vector<std::string>& frames) {
        const std::string copy = dataDir() + "/damaged-block.plist";
        ASSERT_EQ(std::system(("cp " + testing_support::assetsDir() + "/iphonehd/block.plist " + copy).c_str()), 0);
        ASSERT_TRUE(testing_support::removeFramesFromSheetFile(copy, frames));
        auto* cache = engine::SpriteFrameCache::getInstance();
        cache->removeSpriteFramesFromFile("block.plist");
        ASSERT_TRUE(cache->addSpriteFramesWithFile(copy));
    }

    static engine::Node* makeBoard(bool newDesign) {
        return newDesign ? static_cast<engine::Node*>(game::LevelsN::create())
                         : static_cast<engine::Node*>(game::Levels::create());
    }
};

std::string named(engine::MissingResource::Kind kind, const std::string& name) {
    return std::string(engine::kindName(kind)) + " \"" + name + "\"";
}

Names recorded() {
    Names names;
    for (const engine::MissingResource& m : engine::missingResources()) names.insert(named(m.kind, m.name));
    return names;
}

// Every picture, frame and TrueType font under `node`, the pictures of menu
// items included.
void collectShown(const engine::Node& node, Names& into) {
    using Kind = engine::MissingResource::Kind;
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&node)) {
        if (!sprite->getFrameName().empty()) into.insert(named(Kind::Frame, sprite->getFrameName()));
        if (!sprite->getFileName().empty()) into.insert(named(Kind::Picture, sprite->getFileName()));
    }
    if (const auto* label = dynamic_cast<const engine::Label*>(&node); label != nullptr && !label->isSystemFont()) {
        into.insert(named(Kind::Font, label->getFontName()));
    }
    if (const auto* item = dynamic_cast<const engine::MenuItemSprite*>(&node)) {
        for (const engine::Node* image : {item->getNormalImage(), item->getSelectedImage(), item->getDisabledImage()}) {
            if (image != nullptr) collectShown(*image, into);
        }
    }
    for (const auto& child : node.getChildren()) collectShown(*child, into);
}

// Every block frame of the first `colours` colours: plain and each arrow.
void addBlockFrames(int colours, Names& into) {
    static const char* const names[] = {"red", "orang", "purple", "green", "blue", "brown", "black"};
    for (int c = 0; c < colours; ++c) {
        for (const char* arrow : {"", "L", "R", "B", "T"}) {
            into.insert(named(engine::MissingResource::Kind::Frame, std::string("blok_") + names[c] + arrow + ".png"));
        }
    }
}

// What the check asks for is what a board shows, from its construction to
// the cup of a set's last level, and the block frames of its set's colours:
// with no assets at all, each of them is named and nothing else.
TEST_F(BoardResources, TheCheckAsksForEverythingABoardOfItsSetDesignAndLanguageShows) {
    const std::string noAssets = testing_support::makeTempDir();
    for (const bool newDesign : {false, true}) {
        for (const bool russian : {false, true}) {
            for (const int set : {0, 1, 2}) {
                SCOPED_TRACE(std::string(newDesign ? "new design" : "classic") + (russian ? ", Russian" : "") +
                             ", set " + std::to_string(set));
                useAssets("");
                setUpPlatform(640, 960, engine::LanguageType::English, newDesign);
                storeBoardSettings(russian, set);
                if (newDesign) {
                    openBoard<game::LevelsN>();
                } else {
                    openBoard<game::Levels>();
                }
                clearBoard();
                board->Static_isMoving();  // the level end, with the cup
                Names shown;
                collectShown(*engine::Director::getInstance()->getRunningScene(), shown);
                ASSERT_TRUE(shown.count("frame \"cup.png\"")) << "the set's last level was not won";
                addBlockFrames(set + 5, shown);

                useAssets(noAssets);
                setUpPlatform(640, 960, engine::LanguageType::English, newDesign);
                storeBoardSettings(russian, set);
                const int flushes = settings().flushCount();
                takeCalls();
                engine::clearMissingResources();
                EXPECT_EQ(makeBoard(newDesign), nullptr);
                EXPECT_EQ(recorded(), shown);
                // Nothing of a board was asked for or written.
                EXPECT_EQ(settings().flushCount(), flushes);
                EXPECT_FALSE(settings().hasKey("Reklam"));
                EXPECT_TRUE(takeCalls().empty());
                for (const char* file : {"begin.plist", "exp.plist", "mast.plist"}) {
                    EXPECT_FALSE(engine::fileExists(dataDir() + "/" + file)) << file;
                }
            }
        }
    }
    testing_support::removeTree(noAssets);
}

// Each set checks the colours it plays with: a Master-only colour missing
// stops only Master boards, a common one every board. A font that both
// designs use, on panels shown only later, stops every board too.
TEST_F(BoardResources, EachSetNeedsTheFramesOfItsOwnColoursAndEveryFont) {
    using Kind = engine::MissingResource::Kind;
    const struct {
        Kind kind;
        std::vector<std::string> missing;  // frames of the block sheet, or font files of the assets
        bool built[3];                     // Beginner, Expert, Master
    } cases[] = {
        {Kind::Frame, {"blok_black.png"}, {true, true, false}},
        {Kind::Frame, {"blok_blackR.png"}, {true, true, false}},
        {Kind::Frame, {"blok_brownT.png"}, {true, false, false}},
        {Kind::Frame, {"blok_red.png"}, {false, false, false}},
        {Kind::Frame, {"blok_purpleB.png", "blok_greenL.png"}, {false, false, false}},
        {Kind::Font, {"fonts/FranklinGothic-Medium.ttf"}, {false, false, false}},
    };
    for (const auto& c : cases) {
        const std::string assets = c.kind == Kind::Font ? testing_support::copyAssetsWithout(c.missing) : "";
        if (c.kind == Kind::Font) {
            ASSERT_FALSE(assets.empty());
        }
        for (const bool newDesign : {false, true}) {
            SCOPED_TRACE(c.missing.front() + (newDesign ? " new design" : " classic"));
            useAssets(assets);
            setUpPlatform(640, 960, engine::LanguageType::English, newDesign);
            useAssets("");
            if (c.kind == Kind::Frame) loadBlockSheetWithout(c.missing);
            for (const int set : {0, 1, 2}) {
                SCOPED_TRACE(set);
                settings().setIntegerForKey("Status", set);
                engine::clearMissingResources();
                engine::RefPtr<engine::Node> made(makeBoard(newDesign));
                EXPECT_EQ(made != nullptr, c.built[set]);
                Names expected;
                if (!c.built[set]) {
                    for (const std::string& name : c.missing) expected.insert(named(c.kind, name));
                }
                EXPECT_EQ(recorded(), expected) << "each missing file is named, and only those";
            }
        }
        if (!assets.empty()) testing_support::removeTree(assets);
    }
}

// Every way to a board that cannot be built leaves the screen that asked
// for it as it was, in play, and tells the program once.
TEST_F(BoardResources, AScreenAskingForABoardThatCannotBeBuiltStaysInPlay) {
    int reported = 0;
    game::setScreenNotBuiltHook([&reported] { ++reported; });
    auto* director = engine::Director::getInstance();

    // The title's Play.
    auto* title = game::HelloWorld::create();
    ASSERT_NE(title, nullptr);
    runInScene(title);
    loadBlockSheetWithout({"blok_orangL.png"});
    title->goPlay(nullptr);
    runSeconds(0.5f);
    EXPECT_EQ(reported, 1);
    EXPECT_EQ(runningScreen(), title);
    EXPECT_FALSE(director->isInTransition());
    EXPECT_EQ(director->getSceneCount(), 1u);

    // The board's load button: the board plays on, its clock runs.
    setUpPlatform();
    reported = 0;
    openBoard<game::Levels>();
    loadBlockSheetWithout({"blok_orangL.png"});
    const int seconds = board->secUnits;
    board->goLoad(nullptr);
    runSeconds(2.0f);
    EXPECT_EQ(reported, 1);
    EXPECT_EQ(runningScreen(), &board->boardNode());
    EXPECT_FALSE(director->isInTransition());
    EXPECT_TRUE(board->acceptsTaps());
    EXPECT_EQ(board->secUnits, seconds + 2);
    EXPECT_TRUE(takeCalls().empty()) << "no sound for a load that opened nothing";
}

}  // namespace
