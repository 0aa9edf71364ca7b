#pragma once

#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/node.h"
#include "engine/ref.h"
#include "engine/types.h"

namespace engine {

// An action changes its target over a whole number of frames. Each frame
// the action manager calls `step` once; an action with no frames (an instant
// action) does all its work in its first step.
class Action : public Ref {
public:
    // How far a stop reaches into the step in progress. `Now`: no later step
    // runs, not even a zero-length one in this frame. `AfterInstants` (the
    // target was removed with clean-up, as remove-self does): the zero-length
    // steps that follow in this frame still run, nothing that takes time.
    enum class Halt { None, AfterInstants, Now };
    virtual void startWithTarget(Node* target) {
        target_ = target;
        halt_ = Halt::None;
    }
    // Composite actions pass the stop on to their steps.
    virtual void halt(Halt how) {
        if (how > halt_) halt_ = how;
    }
    // Advances one frame; instants act at once.
    virtual void step() = 0;
    virtual bool isDone() const = 0;
    // Frames the action takes; 0 for an instant action, -1 for forever.
    virtual int frames() const = 0;
    Node* getTarget() const { return target_; }

protected:
    Node* target_ = nullptr;  // kept alive by the action manager
    Halt halt_ = Halt::None;
};

// An action that runs over `frames()` frames and maps progress 0..1.
class ActionInterval : public Action {
public:
    bool initWithDuration(float seconds);
    void startWithTarget(Node* target) override;
    void step() override;
    bool isDone() const override { return elapsed_ >= (frames_ > 0 ? frames_ : 1); }
    int frames() const override { return frames_; }

protected:
    // Progress 0 < t <= 1; t is exactly 1 in the last frame.
    virtual void update(float t) = 0;

private:
    int frames_ = 0;
    int elapsed_ = 0;
};

class ActionInstant : public Action {
public:
    void startWithTarget(Node* target) override;
    void step() override;
    bool isDone() const override { return done_; }
    int frames() const override { return 0; }

protected:
    virtual void execute() = 0;

private:
    bool done_ = false;
};

class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float seconds, const Vec2& target);
    void startWithTarget(Node* target) override;

protected:
    void update(float t) override;

private:
    Vec2 start_, end_;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float seconds, float scale) { return create(seconds, scale, scale); }
    static ScaleTo* create(float seconds, float sx, float sy);
    void startWithTarget(Node* target) override;

protected:
    void update(float t) override;

private:
    float startX_ = 1, startY_ = 1, endX_ = 1, endY_ = 1;
};

class FadeOut : public ActionInterval {
public:
    static FadeOut* create(float seconds);
    void startWithTarget(Node* target) override;

protected:
    void update(float t) override;

private:
    std::uint8_t start_ = 255;
};

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float seconds, float degrees);
    void startWithTarget(Node* target) override;

protected:
    void update(float t) override;

private:
    float start_ = 0, delta_ = 0;
};

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float seconds);

protected:
    void update(float) override {}
};

// Runs its actions one after the other. An instant step runs in the frame in
// which the step before it ends.
class Sequence : public Action {
public:
    static Sequence* create(std::initializer_list<Action*> actions);
    static Sequence* create(const std::vector<Action*>& actions);
    void startWithTarget(Node* target) override;
    void step() override;
    bool isDone() const override { return index_ >= actions_.size(); }
    int frames() const override;
    void halt(Halt how) override;

private:
    // Whether the step at `index_` may still run after a stop.
    bool mayRunNext() const;

    std::vector<RefPtr<Action>> actions_;
    std::size_t index_ = 0;
    bool currentStarted_ = false;
};

// Runs its actions side by side; done when the longest is done.
class Spawn : public Action {
public:
    static Spawn* create(std::initializer_list<Action*> actions);
    void startWithTarget(Node* target) override;
    void step() override;
    bool isDone() const override;
    int frames() const override;
    void halt(Halt how) override;

private:
    std::vector<RefPtr<Action>> actions_;
};

class RepeatForever : public Action {
public:
    static RepeatForever* create(Action* inner);
    void startWithTarget(Node* target) override;
    void step() override;
    bool isDone() const override { return false; }
    int frames() const override { return -1; }
    void halt(Halt how) override;

private:
    RefPtr<Action> inner_;
};

class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> callback);

protected:
    void execute() override;

private:
    std::function<void()> callback_;
};

// A call-back that receives the action's target.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> callback);

protected:
    void execute() override;

private:
    std::function<void(Node*)> callback_;
};

// Removes the target from its parent. With clean-up the target's actions
// stop, but the zero-length steps after this one in its sequence still run
// in this frame, so a call-back right after it still runs.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);

protected:
    void execute() override;

private:
    bool cleanup_ = true;
};

}  // namespace engine
