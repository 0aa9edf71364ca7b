// Timing of actions and timers as the game relies on it: whole frames of
// 1/60 s, exact end positions, call-back order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions.h"
#include "engine/director.h"
#include "engine/sprite.h"
#include "tests/game_test.h"

namespace {

using engine::CallFunc;
using engine::MoveTo;
using engine::Sequence;
using engine::Vec2;

class EngineActions : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        layer = engine::Layer::create();
        runInScene(layer);
    }
    engine::Node* addNode() {
        engine::Node* n = engine::Node::create();
        layer->addChild(n);
        return n;
    }
    // Not owned here: the running scene keeps the layer alive, so the pointer is good only while
    // that scene exists.
    engine::Layer* layer = nullptr;
};

TEST_F(EngineActions, MoveToTakesWholeFramesAndEndsOnItsTarget) {
    // Neither the start nor the target is a round number, so adding up twelve steps could miss the
    // target by a rounding error. The exact comparison at the end requires the last step to land
    // on the target itself.
    engine::Node* n = addNode();
    n->setPosition(0.1f, 7.3f);
    bool done = false;
    n->runAction(Sequence::create({MoveTo::create(0.2f, Vec2(123.456f, -9.87f)), CallFunc::create([&] { done = true; })}));
    runFrames(11);
    EXPECT_FALSE(done);
    EXPECT_NE(n->getPosition(), Vec2(123.456f, -9.87f));
    runFrames(1);  // the 12th frame: the move ends and the call-back runs in it
    EXPECT_TRUE(done);
    EXPECT_EQ(n->getPosition(), Vec2(123.456f, -9.87f));
}

TEST_F(EngineActions, DurationsConvertToFrames) {
    struct Case {
        float seconds;
        int frames;
    };
    // Most of these lengths are not exact as floats. 0.3f lies a little above 0.3, so its exact
    // product with 60 is just over 18, and rounding that up would give 19 frames instead of 18.
    for (Case c : {Case{0.2f, 12}, Case{0.1f, 6}, Case{0.3f, 18}, Case{0.4f, 24}, Case{0.8f, 48}, Case{1.0f, 60},
                   Case{0.0f, 0}}) {
        EXPECT_EQ(engine::secondsToFrames(c.seconds), c.frames) << c.seconds;
    }
}

TEST_F(EngineActions, CallBackAfterRemoveSelfStillRunsAndTheNodeIsGone) {
    engine::Node* n = addNode();
    std::vector<std::string> log;
    // A spawn lasts as long as its longest part. The fade ends after 6 frames, the scaling after
    // 12, so at frame 6 the node is invisible but still a child; removal and call-back both come
    // in frame 12.
    n->runAction(Sequence::create({engine::Spawn::create({engine::ScaleTo::create(0.2f, 0.3f), engine::FadeOut::create(0.1f)}),
                                   engine::RemoveSelf::create(),
                                   engine::CallFuncN::create([&](engine::Node* target) {
                                       log.push_back(target->getParent() == nullptr ? "detached" : "attached");
                                   })}));
    runFrames(6);
    EXPECT_EQ(n->getOpacity(), 0);
    EXPECT_EQ(layer->getChildren().size(), 1u);
    runFrames(6);
    // The call-back received a node without a parent, so the node has to outlive its removal until
    // the sequence is done. n is not used after this.
    EXPECT_EQ(log, std::vector<std::string>{"detached"});
    EXPECT_TRUE(layer->getChildren().empty());
}

TEST_F(EngineActions, ACallBackThatStopsItsOwnActionEndsIt) {
    // The stop comes when the node has reached (4, 4); nothing after it runs
    // or moves, in its frame or later, however deep in the action it sits.
    enum class Stop { TheAction, AllOfTheNode, TheOuterSequence, TheOuterBeforeTheInnersInstant, TheSpawnBesideItsMove };
    for (Stop how : {Stop::TheAction, Stop::AllOfTheNode, Stop::TheOuterSequence, Stop::TheOuterBeforeTheInnersInstant,
                     Stop::TheSpawnBesideItsMove}) {
        SCOPED_TRACE(static_cast<int>(how));
        engine::Node* n = addNode();
        std::vector<std::string> log;
        engine::Action* running = nullptr;
        // running is captured by reference because it is assigned only when the whole action has
        // been built and started. The call-back reads it frames later, when it is set.
        auto stop = CallFunc::create([&] {
            log.push_back("stop");
            if (how == Stop::AllOfTheNode) {
                n->stopAllActions();
            } else {
                n->stopAction(running);
            }
        });
        // name is captured by value: it is a parameter of this helper and is gone by the time the
        // call-back runs.
        auto after = [&](const char* name) { return CallFunc::create([&log, name] { log.push_back(name); }); };
        std::vector<engine::Action*> steps = {MoveTo::create(0.1f, Vec2(4, 4)), stop};
        if (how == Stop::TheOuterSequence) steps = {Sequence::create(steps)};
        if (how == Stop::TheOuterBeforeTheInnersInstant) {
            // These steps follow the stop inside the inner sequence, so stopping the outer one has
            // to reach down and end the inner one within the same frame.
            steps.insert(steps.end(), {after("inner instant"), MoveTo::create(0.1f, Vec2(6, 6)), after("inner later")});
            steps = {Sequence::create(steps)};
        }
        if (how == Stop::TheSpawnBesideItsMove) {
            // The stop comes in the third frame, before the move's third step.
            steps = {engine::Spawn::create(
                {Sequence::create({engine::DelayTime::create(0.05f), stop}), MoveTo::create(0.1f, Vec2(12, 12))})};
        }
        // Each variant gets the same tail: the instant would show a sequence that runs on in the
        // frame of the stop, the move and the last call-back one that goes on later.
        steps.insert(steps.end(), {after("instant"), MoveTo::create(0.1f, Vec2(8, 8)), after("later")});
        running = n->runAction(Sequence::create(steps));
        // The longest variant would take 18 frames if nothing stopped it, so 30 are enough for a
        // surviving step to show.
        runFrames(30);
        EXPECT_EQ(log, std::vector<std::string>{"stop"});
        EXPECT_EQ(n->getPosition(), Vec2(4, 4));
        EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(EngineActions, RemovalWithCleanUpStopsActionsAfterTheZeroLengthStepsOfItsFrame) {
    // Objects still waiting in the pool would be counted now and freed during the test, so the
    // pool is emptied before the count is taken.
    engine::AutoreleasePool::drain();
    const long before = engine::Ref::liveCount();
    std::vector<std::string> log;
    auto note = [&log](const char* name) { return CallFunc::create([&log, name] { log.push_back(name); }); };

    // Removes itself with a step that takes time still ahead of it.
    engine::Node* self = addNode();
    // This action never ends by itself; the removal's clean-up has to stop it, or the manager
    // would not be empty at the end.
    self->runAction(engine::RepeatForever::create(engine::RotateBy::create(0.5f, 360)));
    // The move ends in frame 6 and the node removes itself. Both notes take no time and still run
    // in that frame; the delay takes time, so it and the note after it are dropped.
    self->runAction(Sequence::create({MoveTo::create(0.1f, Vec2(1, 1)), engine::RemoveSelf::create(), note("end"),
                                      note("end 2"), engine::DelayTime::create(0.1f), note("later")}));
    // Removed by another node in the middle of a move.
    engine::Node* other = addNode();
    other->runAction(Sequence::create({MoveTo::create(0.2f, Vec2(9, 9)), note("other")}));
    engine::Node* remover = addNode();
    remover->runAction(Sequence::create({engine::DelayTime::create(0.05f), engine::CallFunc::create([&] {
                                             // This comes in frame 3 of the other node's 12-frame
                                             // move, so its note never runs. The remover then
                                             // removes itself while its own call-back is still
                                             // running.
                                             layer->removeChild(other, true);
                                             layer->removeChild(remover, true);
                                         })}));
    runFrames(40);
    EXPECT_EQ(log, (std::vector<std::string>{"end", "end 2"}));
    EXPECT_TRUE(layer->getChildren().empty());
    EXPECT_EQ(engine::Director::getInstance()->getActionManager().size(), 0u);
    EXPECT_EQ(engine::Ref::liveCount(), before) << "no removed node is kept alive";
}

TEST_F(EngineActions, CompletionsInOneFrameRunInStartOrderAndCallBacksMayStartAndStopActions) {
    engine::Node* a = addNode();
    engine::Node* b = addNode();
    engine::Node* c = addNode();
    std::vector<std::string> log;
    // c starts first but would end last, in frame 30. a's call-back stops it in frame 12, in the
    // middle of the manager's pass over the actions, and b still has to get its turn in that pass.
    c->runAction(Sequence::create({MoveTo::create(0.5f, Vec2(1, 1)), CallFunc::create([&] { log.push_back("c"); })}));
    a->runAction(Sequence::create({MoveTo::create(0.2f, Vec2(5, 5)), CallFunc::create([&] {
                                       log.push_back("a");
                                       c->stopAllActions();
                                       // Started now, its first step comes in the next frame.
                                       a->runAction(Sequence::create({MoveTo::create(0.2f, Vec2(9, 9)),
                                                                      CallFunc::create([&] { log.push_back("a2"); })}));
                                   })}));
    b->runAction(Sequence::create({MoveTo::create(0.2f, Vec2(6, 6)), CallFunc::create([&] { log.push_back("b"); })}));
    runFrames(12);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    // Still exactly on the first target: the action started in the call-back has made no step yet.
    // Its 12 frames run from 13 to 24, so "a2" is missing after 11 more and there after one more.
    EXPECT_EQ(a->getPosition(), Vec2(5, 5));
    runFrames(11);
    EXPECT_EQ(log.size(), 2u);
    runFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a2"}));
    // Runs to frame 54, well past frame 30, where c would have reported.
    runFrames(30);
    EXPECT_EQ(log.size(), 3u) << "c's actions were stopped";
}

TEST_F(EngineActions, ZeroLengthStepsRunInTheFrameTheStepBeforeEnds) {
    engine::Node* n = addNode();
    std::vector<int> frames;
    int frame = 0;
    n->runAction(Sequence::create({CallFunc::create([&] { frames.push_back(frame); }), MoveTo::create(0.1f, Vec2(1, 0)),
                                   CallFunc::create([&] { frames.push_back(frame); }),
                                   CallFunc::create([&] { frames.push_back(frame); }), MoveTo::create(0.0f, Vec2(2, 0)),
                                   CallFunc::create([&] { frames.push_back(frame); })}));
    // The loop counts in the variable the call-backs captured; a counter declared in the loop
    // would leave them reading 0.
    for (frame = 1; frame <= 8; ++frame) runFrames(1);
    // The first call-back and the move's first step share frame 1, so the 6-frame move ends in
    // frame 6, not 7. The zero-length move and the call-backs around it all fit into that frame.
    EXPECT_EQ(frames, (std::vector<int>{1, 6, 6, 6}));
    EXPECT_EQ(n->getPosition(), Vec2(2, 0));
}

TEST_F(EngineActions, RepeatForeverRestartsItsAction) {
    engine::Node* n = addNode();
    n->runAction(engine::RepeatForever::create(engine::RotateBy::create(0.5f, 360)));
    runFrames(45);
    // One turn takes 30 frames, so 45 frames make a full turn and a half. The angle goes on from
    // 360 to 540 and is not wrapped back to 0.
    EXPECT_FLOAT_EQ(n->getRotation(), 360.0f + 180.0f);
}

TEST_F(EngineActions, TimerFiresOneIntervalAfterSchedulingAndPausesWithItsScene) {
    engine::Node* n = addNode();
    int ticks = 0;
    n->schedule([&](float dt) {
        // The timer passes its whole interval, not the length of a frame.
        EXPECT_FLOAT_EQ(dt, 1.0f);
        ++ticks;
    }, 1.0f, "tick");
    runFrames(59);
    EXPECT_EQ(ticks, 0);
    runFrames(1);
    EXPECT_EQ(ticks, 1);
    n->runAction(MoveTo::create(1.0f, Vec2(60, 0)));

    // Covered by another scene: timers and actions stand still.
    engine::Director::getInstance()->pushScene(engine::Scene::create());
    // One frame for the scene change to take effect; the position is read after it, so a last step
    // made in that frame does no harm.
    runFrames(1);
    const Vec2 at = n->getPosition();
    // Twice the interval: a timer that went on under the other scene would have fired.
    runFrames(120);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(n->getPosition(), at);

    engine::Director::getInstance()->popScene();
    runFrames(1);
    runFrames(60);
    // Since the first tick the scene has run for at least 60 and at most 62 frames, enough for the
    // second tick and too few for a third, due after 120. The move needs 60 as well.
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(n->getPosition(), Vec2(60, 0));
}

TEST_F(EngineActions, ObjectsAreFreedWhenTheirSceneGoes) {
    // The fixture's own scene goes first, so that the later reset does not free it and lower the
    // count. From here on the test uses a scene and layer of its own.
    engine::Director::getInstance()->reset();
    engine::AutoreleasePool::drain();
    const long before = engine::Ref::liveCount();
    {
        engine::Scene* scene = engine::Scene::create();
        engine::Layer* l = engine::Layer::create();
        scene->addChild(l);
        engine::Sprite* s = engine::Sprite::createWithSpriteFrameName("blok_red.png");
        ASSERT_NE(s, nullptr);
        l->addChild(s, 1, 7);
        s->runAction(Sequence::create({MoveTo::create(0.2f, Vec2(3, 3)), engine::RemoveSelf::create()}));
        engine::Director::getInstance()->runWithScene(scene);
        // Three frames into a 12-frame move, the sprite still has a running action when its scene
        // goes. If action and sprite kept each other alive, the count would stay too high.
        runFrames(3);
    }
    engine::Director::getInstance()->reset();
    EXPECT_EQ(engine::Ref::liveCount(), before);
}

}  // namespace
