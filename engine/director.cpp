/*
 * Drives the frame loop and the stack of scenes, and works out the view's size. Push, pop and
 * replace requests wait in a queue; mainLoop advances actions, then scheduled calls, then a
 * playing transition, and serves the queue only while no transition plays. A push or replace
 * completes at once in startScene or, with a timed transition, frames later in finishTransition.
 * The stack, the queue and the transition state hold the references that keep scenes alive in
 * between.
 */
#include "engine/director.h"

#include <cstdint>

namespace engine {

namespace {
GLContextAttrs g_attrs;
bool g_hasAttrs = false;
}  // namespace

GLView* GLView::create(const std::string& name) {
    return createWithFrameSize(name, Size(kDefaultFrameWidth, kDefaultFrameHeight));
}

GLView* GLView::createWithFrameSize(const std::string& name, const Size& frame) {
    return createWith<GLView>([&](GLView* v) { return v->init(name, frame); });
}

bool GLView::init(const std::string& name, const Size& frame) {
    name_ = name;
    frame_ = frame;
    design_ = frame;
    return true;
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    design_ = Size(width, height);
    policy_ = policy;
}

Size GLView::getWindowSize() const {
    if (policy_ != ResolutionPolicy::FixedWidth) return design_;
    const auto frameW = static_cast<std::int64_t>(frame_.width);
    const auto frameH = static_cast<std::int64_t>(frame_.height);
    const auto designW = static_cast<std::int64_t>(design_.width);
    if (frameW <= 0 || frameH <= 0 || designW <= 0) return design_;
    // Rounds up, so the height never falls short of the frame's proportions: a 750 x 1334 frame
    // with design width 640 gives (853760 + 749) / 750 = 1139. The design height plays no part
    // here.
    const std::int64_t height = (frameH * designW + frameW - 1) / frameW;
    return Size(static_cast<float>(designW), static_cast<float>(height));
}

void GLView::setGLContextAttrs(const GLContextAttrs& attrs) {
    g_attrs = attrs;
    g_hasAttrs = true;
}

GLContextAttrs GLView::getGLContextAttrs() { return g_attrs; }
bool GLView::hasGLContextAttrs() { return g_hasAttrs; }
void GLView::resetGLContextAttrs() {
    g_attrs = GLContextAttrs();
    g_hasAttrs = false;
}

TransitionScene* TransitionScene::create(Kind kind, float seconds, Scene* scene) {
    return createWith<TransitionScene>([&](TransitionScene* t) { return t->initWithKind(kind, seconds, scene); });
}

bool TransitionScene::initWithKind(Kind kind, float seconds, Scene* scene) {
    if (scene == nullptr || !Scene::init()) return false;
    kind_ = kind;
    frames_ = secondsToFrames(seconds);
    in_ = scene;
    return true;
}

const char* TransitionScene::kindName(Kind kind) {
    switch (kind) {
        case Kind::Fade: return "fade";
        case Kind::MoveInL: return "move-in-left";
        case Kind::MoveInR: return "move-in-right";
        case Kind::MoveInT: return "move-in-top";
        case Kind::FlipX: return "flip";
    }
    return "?";
}

Director* Director::getInstance() {
    // Never destroyed: nodes that outlive static destruction still reach it.
    static Director* director = new Director();
    return director;
}

Size Director::getWinSize() const { return view_ ? view_->getWindowSize() : Size(); }

void Director::runWithScene(Scene* scene) {
    if (scene == nullptr || !stack_.empty()) return;
    lastTransition_ = "none";
    stack_.emplace_back(scene);
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
}

// Queued, so a scene that asks for a change during an update is not taken down before the frame's
// actions and scheduled calls have run.
void Director::pushScene(Scene* scene) {
    if (scene != nullptr) pending_.push_back(Pending{Op::Push, RefPtr<Scene>(scene)});
}

void Director::popScene() { pending_.push_back(Pending{Op::Pop, RefPtr<Scene>()}); }

void Director::replaceScene(Scene* scene) {
    if (scene != nullptr) pending_.push_back(Pending{Op::Replace, RefPtr<Scene>(scene)});
}

void Director::end() { ended_ = true; }

Scene* Director::getRunningScene() const { return stack_.empty() ? nullptr : stack_.back().get(); }

void Director::mainLoop() {
    if (ended_) {
        if (!stack_.empty()) reset();
        // reset() clears the flag, so it is set again to keep later calls from running frames.
        ended_ = true;
        return;
    }
    if (!animating_) return;
    ++frames_;
    actions_.update();
    scheduler_.update();
    // A 30-frame transition begun at the end of one frame finishes in the 30th frame after it, and
    // waiting requests can follow in that same frame.
    if (transition_.active && ++transition_.elapsed >= transition_.frames) finishTransition();
    if (!transition_.active) applyPending();
    AutoreleasePool::drain();
}

void Director::applyPending() {
    while (!pending_.empty() && !transition_.active) {
        // The copy holds the scene, and the request leaves the queue first because scene
        // call-backs may add more. Those are served in this same loop unless a transition has
        // begun.
        Pending p = pending_.front();
        pending_.erase(pending_.begin());
        apply(p);
    }
}

void Director::apply(const Pending& p) {
    Scene* scene = p.scene.get();
    auto* transition = dynamic_cast<TransitionScene*>(scene);
    // For push and replace, the transition object itself stays off the stack; only the scene it
    // brings in goes on.
    Scene* incoming = transition ? transition->inScene() : scene;
    switch (p.op) {
        case Op::Run:
            runWithScene(scene);
            return;
        case Op::Push: {
            Scene* outgoing = getRunningScene();
            stack_.emplace_back(incoming);
            startScene(incoming, transition, outgoing, false);
            return;
        }
        case Op::Replace: {
            // Holds the replaced scene, now off the stack, until it has exited or the transition
            // state has its own reference.
            RefPtr<Scene> outgoing;
            if (!stack_.empty()) {
                outgoing = stack_.back();
                stack_.pop_back();
            }
            stack_.emplace_back(incoming);
            startScene(incoming, transition, outgoing.get(), true);
            return;
        }
        case Op::Pop: {
            if (stack_.empty()) return;
            RefPtr<Scene> top = stack_.back();
            // Popped before its call-backs, which therefore see the scene below as the running
            // one. Popping the last scene ends the loop.
            stack_.pop_back();
            lastTransition_ = "none";
            top->onExit();
            top->cleanup();
            if (stack_.empty()) {
                ended_ = true;
                return;
            }
            stack_.back()->onEnter();
            stack_.back()->onEnterTransitionDidFinish();
            return;
        }
    }
}

// `replaces` decides whether the outgoing scene is cleaned up; one covered by a push only exits,
// as a later pop may enter it again. Without a timed transition the outgoing scene exits before
// the incoming one enters; with one, the order is reversed. A transition of 0 frames switches at
// once but still records its name.
void Director::startScene(Scene* incoming, TransitionScene* transition, Scene* outgoing, bool replaces) {
    if (transition != nullptr && transition->frames() > 0) {
        lastTransition_ = TransitionScene::kindName(transition->kind());
        transition_ = TransitionState{true, transition->frames(), 0, replaces, RefPtr<Scene>(outgoing),
                                      RefPtr<Scene>(incoming)};
        incoming->onEnter();  // both scenes run while the transition plays
        return;
    }
    lastTransition_ = transition ? TransitionScene::kindName(transition->kind()) : "none";
    if (outgoing != nullptr) {
        outgoing->onExit();
        if (replaces) outgoing->cleanup();
    }
    incoming->onEnter();
    incoming->onEnterTransitionDidFinish();
    releaseScenesBelow(incoming);
}

void Director::finishTransition() {
    // Cleared before the call-backs, which then see no transition playing; the copy keeps both
    // scenes alive meanwhile.
    TransitionState done = transition_;
    transition_ = TransitionState();
    if (done.outgoing) {
        done.outgoing->onExit();
        if (done.replaces) done.outgoing->cleanup();
    }
    done.incoming->onEnterTransitionDidFinish();
    releaseScenesBelow(done.incoming.get());
}

void Director::releaseScenesBelow(Scene* top) {
    if (top == nullptr || !top->releasesScenesBelow() || stack_.size() < 2 || stack_.back().get() != top) return;
    std::vector<RefPtr<Scene>> below(stack_.begin(), stack_.end() - 1);
    stack_.erase(stack_.begin(), stack_.end() - 1);
    // Top first, as a pop would take them. Listeners go with their scene even
    // where something outside still holds one of its nodes.
    for (auto it = below.rbegin(); it != below.rend(); ++it) {
        // A scene covered by a push has already exited and must not exit twice.
        if ((*it)->isRunning()) (*it)->onExit();
        (*it)->cleanup();
        events_.removeListenersInTree(it->get());
    }
}

// Scenes exit and clean up first, while actions, scheduler and events still hold their state. The
// queue is cleared afterwards, so requests made by those call-backs are dropped too. `ended_`
// finishes false and the stack empty, so a new scene can be run.
void Director::reset() {
    std::vector<RefPtr<Scene>> stack;
    stack.swap(stack_);
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        if ((*it)->isRunning()) (*it)->onExit();
        (*it)->cleanup();
    }
    pending_.clear();
    transition_ = TransitionState();
    actions_.clear();
    scheduler_.clear();
    events_.clear();
    stack.clear();
    AutoreleasePool::drain();
    view_.reset();
    displayStats_ = false;
    animationInterval_ = 1.0f / 60.0f;
    contentScaleFactor_ = 1.0f;
    animating_ = true;
    ended_ = false;
    frames_ = 0;
    lastTransition_ = "none";
}

}  // namespace engine
