#pragma once

#include <string>
#include <vector>

#include "engine/events.h"
#include "engine/node.h"
#include "engine/ref.h"
#include "engine/scheduler.h"
#include "engine/types.h"

namespace engine {

enum class ResolutionPolicy { ExactFit, NoBorder, ShowAll, FixedHeight, FixedWidth };

struct GLContextAttrs {
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8;
    int depthBits = 24, stencilBits = 8, multisamplingCount = 0;
    bool operator==(const GLContextAttrs& o) const {
        return redBits == o.redBits && greenBits == o.greenBits && blueBits == o.blueBits &&
               alphaBits == o.alphaBits && depthBits == o.depthBits && stencilBits == o.stencilBits &&
               multisamplingCount == o.multisamplingCount;
    }
};

// The drawing surface: its frame in pixels and the design resolution that
// the screens lay out in.
class GLView : public Ref {
public:
    static constexpr float kDefaultFrameWidth = 640;
    static constexpr float kDefaultFrameHeight = 960;

    static GLView* create(const std::string& name);
    static GLView* createWithFrameSize(const std::string& name, const Size& frame);
    bool init(const std::string& name, const Size& frame);

    const std::string& getName() const { return name_; }
    Size getFrameSize() const { return frame_; }
    void setFrameSize(float width, float height) { frame_ = Size(width, height); }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return design_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    // The window in points: with the fixed-width policy the design width and
    // ceil(frame height x design width / frame width), in whole numbers.
    Size getWindowSize() const;

    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();
    static bool hasGLContextAttrs();
    static void resetGLContextAttrs();

private:
    std::string name_;
    Size frame_;
    Size design_;
    ResolutionPolicy policy_ = ResolutionPolicy::ShowAll;
};

// A scene change with an animation of some frames; its only effect here is
// the time it takes: no touch is delivered while it runs.
class TransitionScene : public Scene {
public:
    enum class Kind { Fade, MoveInL, MoveInR, MoveInT, FlipX };
    static TransitionScene* create(Kind kind, float seconds, Scene* scene);
    bool initWithKind(Kind kind, float seconds, Scene* scene);
    const char* typeName() const override { return "TransitionScene"; }
    Kind kind() const { return kind_; }
    int frames() const { return frames_; }
    Scene* inScene() const { return in_.get(); }
    static const char* kindName(Kind kind);

private:
    Kind kind_ = Kind::Fade;
    int frames_ = 0;
    RefPtr<Scene> in_;
};

// The transitions by kind: `TransitionFade::create(0.3f, scene)`.
template <TransitionScene::Kind K>
struct Transition {
    static TransitionScene* create(float seconds, Scene* scene) { return TransitionScene::create(K, seconds, scene); }
};
using TransitionFade = Transition<TransitionScene::Kind::Fade>;
using TransitionMoveInL = Transition<TransitionScene::Kind::MoveInL>;
using TransitionMoveInR = Transition<TransitionScene::Kind::MoveInR>;
using TransitionMoveInT = Transition<TransitionScene::Kind::MoveInT>;
using TransitionFlipX = Transition<TransitionScene::Kind::FlipX>;

// The director: window, frame loop and scene stack. Scene changes asked for
// during a frame take effect at the end of that frame's updates.
class Director {
public:
    static Director* getInstance();

    GLView* getOpenGLView() const { return view_.get(); }
    void setOpenGLView(GLView* view) { view_ = view; }
    Size getWinSize() const;
    Size getVisibleSize() const { return getWinSize(); }

    void setDisplayStats(bool on) { displayStats_ = on; }
    bool isDisplayStats() const { return displayStats_; }
    void setAnimationInterval(float seconds) { animationInterval_ = seconds; }
    float getAnimationInterval() const { return animationInterval_; }
    void setContentScaleFactor(float f) { contentScaleFactor_ = f; }
    float getContentScaleFactor() const { return contentScaleFactor_; }
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }

    void runWithScene(Scene* scene);
    void pushScene(Scene* scene);
    void popScene();
    void replaceScene(Scene* scene);
    void end();
    bool hasEnded() const { return ended_; }

    // The scene on top of the stack (during a transition, the incoming one).
    Scene* getRunningScene() const;
    std::size_t getSceneCount() const { return stack_.size(); }
    const std::vector<RefPtr<Scene>>& getSceneStack() const { return stack_; }
    bool isInTransition() const { return transition_.active; }
    // The last scene change: its transition kind name ("none" without one).
    const std::string& lastTransition() const { return lastTransition_; }

    // One frame of 1/60 s: actions, timers, the transition in progress, a
    // pending scene change, then the autorelease pool.
    void mainLoop();
    std::uint64_t getTotalFrames() const { return frames_; }

    ActionManager& getActionManager() { return actions_; }
    Scheduler& getScheduler() { return scheduler_; }
    EventDispatcher& getEventDispatcher() { return events_; }

    // Back to a fresh director: scenes torn down, nothing scheduled.
    void reset();

private:
    enum class Op { Run, Push, Pop, Replace };
    struct Pending {
        Op op;
        RefPtr<Scene> scene;
    };
    struct TransitionState {
        bool active = false;
        int frames = 0;
        int elapsed = 0;
        bool replaces = false;
        RefPtr<Scene> outgoing;
        RefPtr<Scene> incoming;
    };

    void applyPending();
    void apply(const Pending& p);
    void finishTransition();
    void startScene(Scene* incoming, TransitionScene* transition, Scene* outgoing, bool replaces);
    void releaseScenesBelow(Scene* top);

    RefPtr<GLView> view_;
    bool displayStats_ = false;
    float animationInterval_ = 1.0f / 60.0f;
    float contentScaleFactor_ = 1.0f;
    bool animating_ = true;
    bool ended_ = false;
    std::uint64_t frames_ = 0;
    std::vector<RefPtr<Scene>> stack_;
    std::vector<Pending> pending_;
    TransitionState transition_;
    std::string lastTransition_ = "none";
    ActionManager actions_;
    Scheduler scheduler_;
    EventDispatcher events_;
};

}  // namespace engine
