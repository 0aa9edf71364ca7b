// Touch order, swallowing, menus, keys and scene transitions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/events.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "tests/game_test.h"

namespace {

using engine::EventListenerTouchOneByOne;

// The listeners made here share one log, and a test compares the whole of it, so a missing, extra
// or misplaced call shows up as a difference. The keyboard tests build their own listeners and
// lists instead.
class EngineEvents : public testing_support::GameTest {
protected:
    // A listener on `node` that logs its name and answers `claim`.
    void listen(engine::Node* node, const std::string& name, bool claim, bool swallow) {
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        // `name` and `claim` are copied because the callback runs on a later tap, after `listen`
        // has returned. The answer decides what follows: a listener that returns false gets no
        // "ended" for that touch.
        l->onTouchBegan = [this, name, claim](engine::Touch*, engine::Event*) {
            log.push_back(name + " began");
            return claim;
        };
        l->onTouchEnded = [this, name](engine::Touch*, engine::Event*) { log.push_back(name + " ended"); };
        engine::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(l, node);
    }
    std::vector<std::string> log;
};

TEST_F(EngineEvents, WhatIsDrawnAboveIsAskedFirstAndSwallowingStops) {
    engine::Layer* root = engine::Layer::create();
    engine::Layer* low = engine::Layer::create();
    engine::Layer* high = engine::Layer::create();
    engine::Layer* top = engine::Layer::create();
    // Drawing goes root, low, top, high: a child with a negative order is drawn before its parent.
    // Touches ask in the reverse of that.
    root->addChild(high, 5);
    root->addChild(low, 1);
    high->addChild(top, -1);  // below its parent
    runInScene(root);
    // Neither this order of registration nor its reverse is the expected one, so the scene graph
    // must decide. `low` swallows but does not claim, and `high` claims but does not swallow, so
    // the touch still reaches root.
    listen(root, "root", true, true);
    listen(low, "low", false, true);
    listen(high, "high", true, false);
    listen(top, "top", false, false);
    tap(10, 10);
    EXPECT_EQ(log, (std::vector<std::string>{"high began", "top began", "low began", "root began", "high ended",
                                             "root ended"}));
}

TEST_F(EngineEvents, MenuFiresOnlyVisibleEnabledItemsOnTouchEnd) {
    engine::Layer* root = engine::Layer::create();
    runInScene(root);
    listen(root, "board", true, true);
    std::vector<std::string> pressed;
    auto make = [&](const std::string& name, float x) {
        // The press callback keeps its own copy of `name`, whose string ends with the call to
        // `make`, and refers to `pressed`, which outlives the taps.
        auto* item = engine::MenuItemSprite::create(engine::Sprite::createWithSpriteFrameName("undo.png"),
                                                    engine::Sprite::createWithSpriteFrameName("undo.png"),
                                                    [&, name](engine::Ref*) { pressed.push_back(name); });
        item->setPosition(x, 100);
        return item;
    };
    auto* a = make("a", 50);
    auto* b = make("b", 150);
    auto* c = make("c", 250);
    engine::Menu* menu = engine::Menu::create(a, b, c);
    // With the menu at the origin, the positions given to the items are the ones tapped below.
    menu->setPosition(0, 0);
    root->addChild(menu, 5);
    b->setEnabled(false);
    c->setVisible(false);
    const float halfWidth = a->getContentSize().width / 2;

    tap(50 + halfWidth, 100);  // the edge counts
    tap(150, 100);
    tap(250, 100);
    EXPECT_EQ(pressed, std::vector<std::string>{"a"});
    // Three taps, two pairs of entries: the first tap was taken by the menu and never reached the
    // board under it.
    EXPECT_EQ(log, (std::vector<std::string>{"board began", "board ended", "board began", "board ended"}))
        << "a disabled or hidden item lets the touch through";

    log.clear();
    engine::LayerColor* panel = engine::LayerColor::create(engine::Color4B(0, 0, 0, 100));
    // Order 6 puts the panel over the menu's 5, so the tap has to pass it to press "a" a second
    // time.
    root->addChild(panel, 6);
    tap(50, 100);
    EXPECT_EQ(pressed, (std::vector<std::string>{"a", "a"})) << "a colour layer does not block touches";

    menu->setVisible(false);
    tap(50, 100);
    EXPECT_EQ(pressed.size(), 2u);
}

TEST_F(EngineEvents, TransitionBlocksTouchesAndPausesTheCoveredScene) {
    auto* director = engine::Director::getInstance();
    engine::Layer* first = engine::Layer::create();
    runInScene(first);
    listen(first, "first", true, true);
    int firstTicks = 0;
    // An interval of one frame makes `firstTicks` a count of the frames in which the first scene
    // ran.
    first->schedule([&](float) { ++firstTicks; }, 1.0f / 60, "t");

    engine::Scene* second = engine::Scene::create();
    engine::Layer* secondLayer = engine::Layer::create();
    second->addChild(secondLayer);
    listen(secondLayer, "second", true, true);
    int finished = 0;
    struct Watch : engine::Layer {
        // A local struct cannot use the test's local variables, so the counter comes in through a
        // pointer. It must be set before the scene finishes entering, since the override writes
        // through it unchecked.
        int* count = nullptr;
        void onEnterTransitionDidFinish() override {
            Layer::onEnterTransitionDidFinish();
            ++*count;
        }
    };
    auto* watch = engine::createObject<Watch>();
    watch->count = &finished;
    second->addChild(watch);

    director->pushScene(engine::TransitionFade::create(0.3f, second));
    tap(1, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"first began", "first ended"})) << "not applied before the frame ends";
    log.clear();
    // The push takes effect as this frame ends. The 0.3 seconds then last 18 frames of 1/60
    // second: 17 run below, and one more ends the transition.
    runFrames(1);
    EXPECT_TRUE(director->isInTransition());
    EXPECT_EQ(director->lastTransition(), "fade");
    const int ticksAtStart = firstTicks;
    runFrames(17);
    tap(1, 1);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(firstTicks, ticksAtStart + 17) << "the outgoing scene runs during the transition";
    runFrames(1);
    EXPECT_FALSE(director->isInTransition());
    EXPECT_EQ(finished, 1);
    runFrames(10);
    EXPECT_EQ(firstTicks, ticksAtStart + 18) << "covered at the end of the transition's last frame: paused";
    tap(1, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"second began", "second ended"}));

    // The pop also waits for the end of a frame, so the frame run next brings the first scene back
    // without a tick. The two frames after it do tick: 18 + 2 = 20.
    director->popScene();
    runFrames(1);
    log.clear();
    tap(1, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"first began", "first ended"}));
    runFrames(2);
    EXPECT_EQ(firstTicks, ticksAtStart + 20);
    EXPECT_EQ(director->getSceneCount(), 1u);
}

TEST_F(EngineEvents, NoKeyReachesEitherSceneDuringATransition) {
    auto* director = engine::Director::getInstance();
    std::vector<std::string> keys;
    auto listenForKeys = [&](engine::Node* node, const std::string& name) {
        auto* l = engine::EventListenerKeyboard::create();
        l->onKeyReleased = [&keys, name](engine::KeyCode, engine::Event*) { keys.push_back(name); };
        director->getEventDispatcher().addEventListenerWithSceneGraphPriority(l, node);
    };
    engine::Layer* first = engine::Layer::create();
    runInScene(first);
    listenForKeys(first, "first");
    engine::Scene* second = engine::Scene::create();
    engine::Layer* secondLayer = engine::Layer::create();
    second->addChild(secondLayer);
    listenForKeys(secondLayer, "second");

    director->pushScene(engine::TransitionMoveInT::create(0.3f, second));
    runFrames(1);
    // The key is sent before each of the 18 frames that 0.3 seconds take, so the first and last
    // moments of the transition are covered too. After the loop it must be over.
    for (int frame = 0; frame < 18; ++frame) {
        EXPECT_TRUE(director->isInTransition());
        director->getEventDispatcher().dispatchKeyReleased(engine::KeyCode::Back);
        runFrames(1);
    }
    EXPECT_TRUE(keys.empty());
    EXPECT_FALSE(director->isInTransition());
    director->getEventDispatcher().dispatchKeyReleased(engine::KeyCode::Back);
    EXPECT_EQ(keys, std::vector<std::string>{"second"});
}

TEST_F(EngineEvents, ReplaceWithoutTransitionSendsTheFinishedNoticeAndDropsTheOldScene) {
    auto* director = engine::Director::getInstance();
    runInScene(engine::Layer::create());
    int finished = 0;
    struct Watch : engine::Layer {
        int* count = nullptr;
        void onEnterTransitionDidFinish() override { ++*count; }
    };
    auto* watch = engine::createObject<Watch>();
    watch->count = &finished;
    engine::Scene* next = engine::Scene::create();
    next->addChild(watch);
    director->replaceScene(next);
    // The replacement is applied at the end of this frame. The count stays at 1 because the new
    // scene takes the old one's place on the stack.
    runFrames(1);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(director->getSceneCount(), 1u);
    EXPECT_EQ(director->getRunningScene(), next);
}

TEST_F(EngineEvents, KeyReleasedReachesRunningListeners) {
    engine::Layer* root = engine::Layer::create();
    runInScene(root);
    std::vector<int> keys;
    auto* l = engine::EventListenerKeyboard::create();
    l->onKeyReleased = [&](engine::KeyCode k, engine::Event*) { keys.push_back(static_cast<int>(k)); };
    engine::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(l, root);
    engine::Director::getInstance()->getEventDispatcher().dispatchKeyReleased(engine::KeyCode::Back);
    // Comparing the number rather than the name also fixes the value of `KeyCode::Back`, so
    // reordering the enum would fail here.
    EXPECT_EQ(keys, std::vector<int>{6});
}

}  // namespace
