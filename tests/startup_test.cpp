// The start-up step, the resource-folder table and the banner bridge.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ad_bridge.h"
#include "app/app_delegate.h"
#include "engine/director.h"
#include "engine/sprite.h"
#include "tests/game_test.h"

namespace {

// Tests call launch() several times in one body, so everything a run leaves behind has to be reset
// at the top of launch(), or a later case would pass on what an earlier one loaded.
class StartUp : public testing_support::GameTest {
protected:
    // Runs the start-up as the engine does, on a fresh platform whose view
    // has `frame` (or no view at all).
    void launch(engine::Size frame, engine::LanguageType language = engine::LanguageType::English,
                bool withView = true) {
        setUpPlatform(static_cast<int>(frame.width), static_cast<int>(frame.height), language);
        // Sheets, search paths and scale are emptied before the start-up runs, so whatever the
        // tests find afterwards was put there by the start-up itself.
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::FileUtils::getInstance()->setSearchPaths({});
        auto* director = engine::Director::getInstance();
        director->setContentScaleFactor(1);
        // The view is dropped after setUpPlatform(), so the start-up finds none and has to make
        // its own.
        if (!withView) director->setOpenGLView(nullptr);
        // Presets go in before the application hook, so the start-up meets them as values stored
        // by an earlier run.
        for (const auto& [key, value] : presets) settings().setIntegerForKey(key, value);
        dravomel_app_init();
        game::appDelegate()->initGLContextAttrs();
        // A failed assertion here ends only launch(); the calling test goes on with its own
        // checks.
        ASSERT_TRUE(game::appDelegate()->applicationDidFinishLaunching());
    }
    void TearDown() override {
        GameTest::TearDown();
        game::destroyAppDelegate();
    }
    // Gives an empty text when no screen is running, so a comparison fails instead of reading
    // through a null pointer.
    std::string titleType() const {
        const engine::Node* screen = runningScreen();
        return screen == nullptr ? "" : screen->typeName();
    }
    // Integer settings for the next launch(). The list stays filled between launches of one test,
    // so a case that wants none must clear it.
    std::vector<std::pair<std::string, int>> presets;
};

// The design width is always 320 and the height follows the frame, rounded up: 480 x 320 gives 320
// * 320 / 480 = 213.3, so 214. Height alone does not choose the folder, as 1080 x 1920 gets
// iphonehd while the lower 1536 x 1800 gets ipadhd.
TEST_F(StartUp, ResourceFolderTable) {
    struct Case {
        float w, h;
        const char* folder;
        float scale;
        float window;
    };
    const Case cases[] = {
        {1080, 1920, "iphonehd", 2.0f, 569}, {1536, 2048, "ipadhd", 1.0f, 427}, {1536, 1800, "ipadhd", 1.0f, 375},
        {1000, 768, "iphonehd", 2.0f, 246},  {480, 320, "iphone", 1.0f, 214},   {640, 960, "iphonehd", 2.0f, 480},
        {200, 321, "iphonehd", 2.0f, 514},   {320, 480, "iphonehd", 2.0f, 480},
    };
    for (const Case& c : cases) {
        launch(engine::Size(c.w, c.h));
        auto* director = engine::Director::getInstance();
        const auto paths = engine::FileUtils::getInstance()->getSearchPaths();
        // The comparison covers order and length: the size folder is searched first, and no folder
        // of an earlier case may remain.
        EXPECT_EQ(paths, (std::vector<std::string>{c.folder, "Quorvalin"})) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(director->getContentScaleFactor(), c.scale) << c.w << "x" << c.h;
        EXPECT_EQ(director->getWinSize(), engine::Size(320, c.window)) << c.w << "x" << c.h;
    }
}

TEST_F(StartUp, ViewFramesTimingAndContextAttributes) {
    launch(engine::Size(640, 960));
    auto* director = engine::Director::getInstance();
    EXPECT_EQ(director->getOpenGLView()->getName(), "test") << "an existing view is used unchanged";
    EXPECT_FALSE(director->isDisplayStats());
    EXPECT_FLOAT_EQ(director->getAnimationInterval(), 1.0f / 60);
    const engine::GLContextAttrs attrs = engine::GLView::getGLContextAttrs();
    EXPECT_EQ(attrs, (engine::GLContextAttrs{8, 8, 8, 8, 24, 8, 0}));

    // Second launch without a view: the name now has to be the one the start-up gives to a view it
    // creates.
    launch(engine::Size(640, 960), engine::LanguageType::English, false);
    ASSERT_NE(director->getOpenGLView(), nullptr);
    EXPECT_EQ(director->getOpenGLView()->getName(), "Dravomel");
}

// A German device stores ENGLISH, which covers a language that is neither of the two stored names.
TEST_F(StartUp, WritesLanguageAndResetsTheBoardCount) {
    struct Case {
        engine::LanguageType device;
        const char* stored;
    };
    for (Case c : {Case{engine::LanguageType::Russian, "RUSSIAN"}, Case{engine::LanguageType::English, "ENGLISH"},
                   Case{engine::LanguageType::German, "ENGLISH"}}) {
        // A missing integer reads as 0, so the count starts at 5 to make the reset visible.
        presets = {{"Reklam", 5}};
        launch(engine::Size(640, 960), c.device);
        EXPECT_EQ(settings().getStringForKey("Language"), c.stored);
        EXPECT_EQ(settings().getIntegerForKey("Reklam"), 0);
        // A second store reads the file itself, so values still only in memory would not be found.
        engine::SettingsStore fromFile(dataDir() + "/settings.plist");
        EXPECT_EQ(fromFile.getStringForKey("Language"), c.stored) << "flushed";
        EXPECT_EQ(fromFile.getIntegerForKey("Reklam"), 0);
    }
}

TEST_F(StartUp, DesignPicksTheSheetsAndTheTitle) {
    struct Case {
        bool set;
        int isNewDesign;
        const char* sheet;
        const char* other;
        const char* title;
    };
    // Only the value 1 picks the new design. A missing key, 0 and 2 all lead to the classic sheet
    // and title.
    for (Case c : {Case{false, 0, "button.plist", "buttonN.plist", "HelloWorld"},
                   Case{true, 0, "button.plist", "buttonN.plist", "HelloWorld"},
                   Case{true, 1, "buttonN.plist", "button.plist", "HelloWorldN"},
                   Case{true, 2, "button.plist", "buttonN.plist", "HelloWorld"}}) {
        presets.clear();
        if (c.set) presets = {{"isNewDesign", c.isNewDesign}};
        launch(engine::Size(640, 960));
        auto* cache = engine::SpriteFrameCache::getInstance();
        EXPECT_TRUE(cache->isSheetLoaded(c.sheet)) << c.isNewDesign;
        EXPECT_FALSE(cache->isSheetLoaded(c.other)) << c.isNewDesign;
        EXPECT_TRUE(cache->isSheetLoaded("block.plist"));
        EXPECT_EQ(titleType(), c.title);
        EXPECT_EQ(settings().getIntegerForKey("isNewDesign"), c.set ? c.isNewDesign : 0) << "only read";
    }
}

TEST_F(StartUp, HookLogsOnceAndBackgroundStopsTheAnimation) {
    launch(engine::Size(640, 960));
    const auto calls = takeCalls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "log D/main: dravomel_app_init");
    game::AppDelegate* first = game::appDelegate();
    // After a second call of the hook, the engine's application and the game's delegate must still
    // be one and the same object.
    dravomel_app_init();
    EXPECT_NE(game::appDelegate(), nullptr);
    EXPECT_EQ(engine::Application::getInstance(), game::appDelegate());
    (void)first;

    auto* director = engine::Director::getInstance();
    game::appDelegate()->applicationDidEnterBackground();
    EXPECT_FALSE(director->isAnimating());
    // The count is taken once the animation has stopped, so five more requested frames must leave
    // it where it is.
    const auto framesBefore = director->getTotalFrames();
    runFrames(5);
    EXPECT_EQ(director->getTotalFrames(), framesBefore);
    game::appDelegate()->applicationWillEnterForeground();
    EXPECT_TRUE(director->isAnimating());
}

class AdBridge : public testing_support::GameTest {};

// Reklam 0 becomes 1 without a request. From 1 on the banner is asked for and the number stays as
// it is, so 5 remains 5.
TEST_F(AdBridge, BoardRuleAsksFromTheSecondBoardOn) {
    settings().setIntegerForKey("Reklam", 0);
    // Drops the calls recorded during set-up, so that the empty list expected below speaks for the
    // rule alone.
    takeCalls();
    game::applyBoardAdRule();
    EXPECT_EQ(settings().getIntegerForKey("Reklam"), 1);
    EXPECT_TRUE(takeCalls().empty());
    game::applyBoardAdRule();
    EXPECT_EQ(settings().getIntegerForKey("Reklam"), 1);
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"jni showAdmobJNI ()V", "jni setVisibleAdmobJNI (Z)V true"}));

    settings().setIntegerForKey("Reklam", 5);
    game::applyBoardAdRule();
    EXPECT_EQ(settings().getIntegerForKey("Reklam"), 5);
    EXPECT_EQ(takeCalls().size(), 2u);
    engine::SettingsStore fromFile(dataDir() + "/settings.plist");
    EXPECT_EQ(fromFile.getIntegerForKey("Reklam"), 5) << "flushed";
}

// With one of the two host methods gone, its call is left out and the second one is still made.
TEST_F(AdBridge, MissingHostMethodIsSkipped) {
    engine::Platform::get().jni().unregisterStaticMethod(game::kHostActivityClass, "showAdmobJNI", "()V");
    settings().setIntegerForKey("Reklam", 1);
    game::applyBoardAdRule();
    EXPECT_EQ(takeCalls(), std::vector<std::string>{"jni setVisibleAdmobJNI (Z)V true"});
}

TEST_F(AdBridge, ExportedFunctionsCallTheHostMethods) {
    std::vector<int> received;
    // The handler keeps `received` by reference, so it may be called only while this test body
    // runs.
    engine::Platform::get().jni().registerStaticMethod(
        game::kHostActivityClass, "setAdmobVisibleJNI", "(I)V",
        [&](const engine::JavaBridge::Argument& a) { received.push_back(a.value); });
    showAdmobJNI();
    hideAdmobJNI();
    // Two names that are easily swapped: this one passes an integer, (I)V, and setVisibleAdmobJNI
    // below passes a boolean, (Z)V.
    setAdmobVisibleJNI(7);
    setVisibleAdmobJNI(false);
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"jni showAdmobJNI ()V", "jni hideAdmobJNI ()V",
                                                     "jni setAdmobVisibleJNI (I)V 7",
                                                     "jni setVisibleAdmobJNI (Z)V false"}));
    EXPECT_EQ(received, std::vector<int>{7});
}

}  // namespace
