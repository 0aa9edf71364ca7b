// A scene marked to release what lies below it: once it has come in, the
// scenes below exit, stop and are freed; unmarked scenes keep theirs.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions.h"
#include "engine/director.h"
#include "engine/events.h"
#include "tests/game_test.h"

namespace {

using engine::Director;
using engine::RefPtr;
using engine::Scene;
using ::testing::UnorderedElementsAre;

// A layer that keeps what happens to it in a shared log, with a timer, a
// repeating action and a touch listener, so that each can be seen to stop.
struct Watched : engine::Layer {
    std::vector<std::string>* log = nullptr;
    std::string name;
    int ticks = 0;

    void onExit() override {
        Layer::onExit();
        log->push_back(name + " exit");
    }
    ~Watched() override { log->push_back(name + " freed"); }
};

class SceneRelease : public testing_support::GameTest {
protected:
    static Director& director() { return *Director::getInstance(); }

    // A scene holding one watched layer.
    Scene* scene(const std::string& name, bool releasesBelow) {
        auto* layer = engine::createObject<Watched>();
        layer->log = &log;
        layer->name = name;
        layer->schedule([layer](float) { ++layer->ticks; }, 0.1f, "tick");
        layer->runAction(engine::RepeatForever::create(engine::RotateBy::create(0.5f, 90)));
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this, name](engine::Touch*, engine::Event*) {
            log.push_back(name + " touched");
            return true;
        };
        director().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, layer);
        Scene* s = Scene::createWithChild(layer);
        s->setReleasesScenesBelow(releasesBelow);
        return s;
    }

    static Watched* layerOf(Scene* s) { return static_cast<Watched*>(s->getChildren().front().get()); }

    void push(Scene* s) {
        director().pushScene(engine::TransitionFade::create(0.3f, s));
        runSeconds(0.4f);
        ASSERT_FALSE(director().isInTransition());
    }

    std::vector<std::string> takeLog() {
        std::vector<std::string> taken;
        taken.swap(log);
        return taken;
    }

    std::vector<std::string> log;
};

TEST_F(SceneRelease, MarkedSceneReleasesEverythingBelowOnceItHasComeIn) {
    director().runWithScene(scene("title", true));
    push(scene("selection", false));
    EXPECT_EQ(director().getSceneCount(), 2u);
    EXPECT_EQ(takeLog(), std::vector<std::string>{"title exit"}) << "an unmarked scene keeps what is below";

    director().pushScene(engine::TransitionFade::create(0.3f, scene("board", true)));
    runSeconds(0.2f);
    ASSERT_TRUE(director().isInTransition());
    EXPECT_EQ(director().getSceneCount(), 3u) << "nothing goes while the scene is still coming in";
    EXPECT_TRUE(takeLog().empty());

    runSeconds(0.2f);
    ASSERT_FALSE(director().isInTransition());
    EXPECT_EQ(director().getSceneCount(), 1u);
    // The covered title had already exited; the selection exits with the
    // end of the transition; both are freed.
    EXPECT_THAT(takeLog(), UnorderedElementsAre("selection exit", "selection freed", "title freed"));
    EXPECT_EQ(director().getEventDispatcher().listenerCount(), 1u);
    EXPECT_EQ(director().getActionManager().size(), 1u);
}

TEST_F(SceneRelease, ReleasedScenesStopEvenWhileSomethingStillHoldsThem) {
    Scene* first = scene("first", false);
    RefPtr<Watched> held(layerOf(first));
    director().runWithScene(first);
    runSeconds(0.5f);
    const int ticks = held->ticks;
    EXPECT_GT(ticks, 0);

    // Without a transition, as a replace of a title by a title.
    director().pushScene(scene("second", true));
    runFrames(1);
    EXPECT_EQ(director().getSceneCount(), 1u);
    EXPECT_EQ(held->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(held->isScheduled("tick"));
    EXPECT_FALSE(held->isRunning());
    EXPECT_EQ(director().getEventDispatcher().listenerCount(), 1u) << "the held layer's listener goes too";
    runSeconds(0.5f);
    EXPECT_EQ(held->ticks, ticks);
    tap(10, 10);
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"first exit", "second touched"}));
}

TEST_F(SceneRelease, PopStillShowsWhatAMarkedSceneKeptBelowItsCover) {
    Scene* title = scene("title", true);
    director().runWithScene(title);
    push(scene("selection", false));
    // A fresh selection in place of the old one, as a reset of a set does.
    director().replaceScene(scene("fresh selection", false));
    runFrames(1);
    EXPECT_EQ(director().getSceneCount(), 2u);
    EXPECT_EQ(director().getSceneStack().front().get(), title);

    director().popScene();
    runFrames(2);
    EXPECT_EQ(director().getRunningScene(), title);
    EXPECT_TRUE(layerOf(title)->isRunning());
    tap(10, 10);
    const std::vector<std::string> expected{"title exit", "selection exit", "selection freed", "fresh selection exit",
                                            "fresh selection freed", "title touched"};
    EXPECT_EQ(takeLog(), expected);
}

TEST_F(SceneRelease, MarkedSceneReplacingTheTopReleasesTheRest) {
    director().runWithScene(scene("title", false));
    push(scene("selection", false));
    director().replaceScene(engine::TransitionFade::create(0.3f, scene("board", true)));
    runSeconds(0.4f);
    EXPECT_EQ(director().getSceneCount(), 1u);
    EXPECT_THAT(takeLog(), UnorderedElementsAre("title exit", "selection exit", "selection freed", "title freed"));
}

}  // namespace
