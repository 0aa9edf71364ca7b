/*
 * Drives the page screen through simulated web view events, settings and taps, then checks the
 * view's state, the recorded platform calls and the title that follows. Most tests open the page
 * through the fixture, which discards the calls made on the way, so later checks see just what the
 * test caused. The stored WebUrl flag ties the steps together: it goes false on opening and true
 * once the first page has loaded. What a followed address does depends on that same moment.
 */
#include "screens/more_scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/links.h"
#include "engine/director.h"
#include "engine/settings_store.h"
#include "tests/game_test.h"

namespace {

using game::MoreScene;
using testing_support::GameTest;

class MoreSceneTest : public GameTest {
protected:
    MoreScene* open() {
        MoreScene* page = MoreScene::create();
        runInScene(page);
        takeCalls();
        return page;
    }
    // Reads through a second store on the same file, so it sees what has reached the disk and not
    // a value still held in memory by settings().
    bool webUrlStored() { return engine::SettingsStore(settings().filePath()).getBoolForKey("WebUrl"); }
};

TEST_F(MoreSceneTest, FirstPageShowsOnceLoadedAndLaterPagesGoToTheBrowser) {
    settings().setBoolForKey("WebUrl", true);  // left by an earlier page
    // Without the flush the old true might not be in the file, and the false expected after
    // opening would prove nothing.
    settings().flush();
    MoreScene* page = open();
    engine::WebView* view = page->pageView;
    EXPECT_FALSE(webUrlStored());
    EXPECT_FALSE(view->isVisible());
    EXPECT_EQ(view->pendingURL(), game::links::kMoreGamesPage);
    EXPECT_TRUE(view->getScalesPageToFit());
    // Under the close button (32 points high), as wide as the window.
    EXPECT_EQ(view->getContentSize(), engine::Size(320, static_cast<float>(480 - 1.3 * 32)));
    // With a 32 point button the height is 480 - 41.6 = 438.4 and y is 240 - 26.67 = 213.33,
    // worked out in double and narrowed once at the end.
    EXPECT_EQ(view->getPosition(), engine::Vec2(160, static_cast<float>(240 - 32 / 1.2)));

    // A failed load changes nothing; the spinner keeps turning.
    view->simulateLoadFailed();
    EXPECT_FALSE(view->isVisible());
    EXPECT_FALSE(webUrlStored());

    view->loadURL(game::links::kMoreGamesPage);
    ASSERT_TRUE(view->simulateLoadFinished());
    EXPECT_TRUE(view->isVisible());
    EXPECT_TRUE(webUrlStored());
    EXPECT_TRUE(takeCalls().empty()) << "the first page is not handed to the browser";

    // The player follows a link: the browser shows it, the view steps back.
    EXPECT_TRUE(view->simulateNavigation("https://quorvalin.com/games/velmora"));
    EXPECT_EQ(takeCalls(), std::vector<std::string>{"url https://quorvalin.com/games/velmora"});
    // The link's address is still pending after the hand-over, so its load is finished here to
    // show that the view ends on the first page with no history behind it.
    ASSERT_TRUE(view->simulateLoadFinished());
    EXPECT_EQ(view->currentURL(), game::links::kMoreGamesPage);
    EXPECT_FALSE(view->canGoBack());
    EXPECT_TRUE(view->isVisible());
    EXPECT_TRUE(webUrlStored());
}

TEST_F(MoreSceneTest, OnlyWebAddressesAreLoadedOrHandedToTheBrowser) {
    struct Case {
        const char* url;
        bool web;
    };
    // The scheme is matched whatever its case, but a leading space or a missing scheme is refused.
    const Case cases[] = {
        {"http://quorvalin.com/a", true},   {"https://quorvalin.com/b", true}, {"HTTPS://QUORVALIN.COM/C", true},
        {"javascript:alert(1)", false},     {"file:///data/data/app/settings.plist", false},
        {"intent://scan/#Intent;end", false}, {"market://details?id=x", false}, {"tel:123", false},
        {"about:blank", false},             {"quorvalin.com/no-scheme", false}, {" https://x.com/", false},
        {"", false},
    };
    for (bool firstPageLoaded : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.url << (firstPageLoaded ? " after" : " before") << " the first page");
            setUpPlatform();
            engine::WebView* view = open()->pageView;
            if (firstPageLoaded) view->simulateLoadFinished();
            takeCalls();
            EXPECT_EQ(view->simulateNavigation(c.url), c.web);
            // Before the first page has loaded, a web address is followed inside the view and no
            // call is recorded.
            const std::vector<std::string> handed =
                c.web && firstPageLoaded ? std::vector<std::string>{std::string("url ") + c.url}
                                         : std::vector<std::string>{};
            EXPECT_EQ(takeCalls(), handed);
            // A refused address leaves the pending load as it was: the first page while that is
            // still loading, nothing once it has finished.
            EXPECT_EQ(view->pendingURL(), c.web ? c.url : firstPageLoaded ? "" : game::links::kMoreGamesPage);
        }
    }
}

TEST_F(MoreSceneTest, PageFollowsTheLanguage) {
    const std::pair<const char*, const char*> cases[] = {{"RUSSIAN", game::links::kMoreGamesPageRussian},
                                                         {"ENGLISH", game::links::kMoreGamesPage},
                                                         {"", game::links::kMoreGamesPage}};
    for (const auto& [language, address] : cases) {
        SCOPED_TRACE(language);
        // Set before create(), because the address is already chosen when create() returns; no
        // frame is run here.
        settings().setStringForKey("Language", language);
        EXPECT_EQ(MoreScene::create()->pageView->pendingURL(), address);
    }
}

TEST_F(MoreSceneTest, CloseOpensTheTitleOfTheStoredDesignWithAClick) {
    struct Case {
        int isNewDesign;  // -1: never written
        int sound;
        const char* title;
    };
    // Just the value 1 selects HelloWorldN: 2 and a key never written both give HelloWorld. The
    // click is expected with Sound at 0 and at 1.
    const Case cases[] = {{-1, 0, "HelloWorld"}, {0, 1, "HelloWorld"}, {1, 1, "HelloWorldN"}, {2, 0, "HelloWorld"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.isNewDesign << " sound " << c.sound);
        setUpPlatform();
        if (c.isNewDesign >= 0) settings().setIntegerForKey("isNewDesign", c.isNewDesign);
        settings().setIntegerForKey("Sound", c.sound);
        MoreScene* page = open();
        const engine::Vec2 close = page->itemClose->getWorldPosition();
        tap(close.x, close.y);
        std::vector<std::string> calls = takeCalls();
        // Stops here on an empty list, since back() on an empty vector is undefined.
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.back(), "sound click.wav");
        // The running scene is examined after one more frame; a count of 1 then shows that the
        // title replaced the page and was not stacked on it.
        runFrames(1);
        auto* director = engine::Director::getInstance();
        EXPECT_EQ(director->getSceneCount(), 1u);
        EXPECT_EQ(director->lastTransition(), "none");
        EXPECT_STREQ(director->getRunningScene()->getChildren().front()->typeName(), c.title);
    }
}

}  // namespace
