/*
 * Animates a node frame by frame: timed actions turn a count of elapsed frames into a fraction up
 * to 1 and apply it to position, scale, opacity or rotation, while instant actions do their work
 * in a single step. Sequence, Spawn and RepeatForever drive other actions through the same calls.
 * startWithTarget has to come before step, because it rewinds the action and records the values it
 * starts from. A halt is passed down to the inner actions, and its kind decides whether instant
 * ones may still run.
 */
#include "engine/actions.h"

#include <algorithm>

namespace engine {

bool ActionInterval::initWithDuration(float seconds) {
    frames_ = secondsToFrames(seconds);
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
}

void ActionInterval::step() {
    if (isDone() || halt_ != Halt::None) return;
    ++elapsed_;
    // With 4 frames the fractions are 0.25, 0.5, 0.75 and 1. Comparing first also means a length
    // of 0 goes straight to 1 without a division by zero.
    update(elapsed_ >= frames_ ? 1.0f : static_cast<float>(elapsed_) / static_cast<float>(frames_));
}

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step() {
    // Only Halt::Now stops an instant action; timed ones stop on either kind of halt.
    if (done_ || halt_ == Halt::Now) return;
    // Set before the work, so a nested step during the callback cannot run it twice.
    done_ = true;
    execute();
}

MoveTo* MoveTo::create(float seconds, const Vec2& target) {
    return createWith<MoveTo>([&](MoveTo* a) {
        a->end_ = target;
        return a->initWithDuration(seconds);
    });
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The start is read here and not in create, so a move placed later in a sequence begins where
    // the earlier steps left the node.
    start_ = target->getPosition();
}

void MoveTo::update(float t) {
    if (t >= 1.0f) {
        target_->setPosition(end_);  // ends exactly on its target
        return;
    }
    target_->setPosition(start_.x + (end_.x - start_.x) * t, start_.y + (end_.y - start_.y) * t);
}

ScaleTo* ScaleTo::create(float seconds, float sx, float sy) {
    return createWith<ScaleTo>([&](ScaleTo* a) {
        a->endX_ = sx;
        a->endY_ = sy;
        return a->initWithDuration(seconds);
    });
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (t >= 1.0f) {
        target_->setScale(endX_, endY_);
        return;
    }
    target_->setScale(startX_ + (endX_ - startX_) * t, startY_ + (endY_ - startY_) * t);
}

FadeOut* FadeOut::create(float seconds) {
    return createWith<FadeOut>([&](FadeOut* a) { return a->initWithDuration(seconds); });
}

void FadeOut::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeOut::update(float t) {
    const float value = static_cast<float>(start_) * (1.0f - t);
    // From a start of 200, a fraction of 0.5 gives 100. The clamp keeps the value within what the
    // 8-bit cast can hold, and the cast drops decimals.
    target_->setOpacity(static_cast<std::uint8_t>(std::clamp(value, 0.0f, 255.0f)));
}

RotateBy* RotateBy::create(float seconds, float degrees) {
    return createWith<RotateBy>([&](RotateBy* a) {
        a->delta_ = degrees;
        return a->initWithDuration(seconds);
    });
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

// The turn is relative to the rotation at the start, so repeating the action keeps adding to the
// angle.
void RotateBy::update(float t) { target_->setRotation(start_ + delta_ * t); }

DelayTime* DelayTime::create(float seconds) {
    return createWith<DelayTime>([&](DelayTime* a) { return a->initWithDuration(seconds); });
}

Sequence* Sequence::create(std::initializer_list<Action*> actions) {
    return create(std::vector<Action*>(actions));
}

namespace {
// Takes the steps of a sequence or spawn; none may be missing.
bool takeActions(const std::vector<Action*>& actions, std::vector<RefPtr<Action>>& into) {
    for (Action* a : actions) {
        if (a == nullptr) return false;
        into.emplace_back(a);
    }
    return true;
}
}  // namespace

Sequence* Sequence::create(const std::vector<Action*>& actions) {
    return createWith<Sequence>([&](Sequence* s) { return takeActions(actions, s->actions_); });
}

// Only rewinds; each step is started when its turn comes, so it sees the node as the previous
// steps left it.
void Sequence::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    index_ = 0;
    currentStarted_ = false;
}

bool Sequence::mayRunNext() const {
    if (index_ >= actions_.size()) return false;
    // After Halt::AfterInstants the steps of 0 frames still run, up to the first timed step, where
    // the sequence stays.
    return halt_ == Halt::None || (halt_ == Halt::AfterInstants && actions_[index_]->frames() == 0);
}

// Runs leading instant steps and the first frame of the next timed step together. For a call, a
// 3-frame move and another call, frame 1 makes the first call and moves once, and frame 3 ends the
// move and makes the second call.
void Sequence::step() {
    // Keep the sequence alive while a step of it may remove its target.
    RefPtr<Sequence> self(this);
    // Asked again before each step, since a callback may have halted the sequence.
    while (mayRunNext()) {
        Action* current = actions_[index_].get();
        if (!currentStarted_) {
            current->startWithTarget(target_);
            currentStarted_ = true;
        }
        current->step();
        const bool timed = current->frames() != 0;
        // An unfinished step keeps its index and its started flag, so the next frame continues it
        // without a restart.
        if (!current->isDone()) return;
        ++index_;
        currentStarted_ = false;
        if (timed) {
            // The frame of a timed step is used up; only instant steps that
            // follow it still run in this frame.
            while (mayRunNext() && actions_[index_]->frames() == 0) {
                Action* instant = actions_[index_].get();
                instant->startWithTarget(target_);
                instant->step();
                ++index_;
            }
            return;
        }
    }
}

void Sequence::halt(Halt how) {
    Action::halt(how);
    for (auto& a : actions_) a->halt(how);
}

// Lengths add up: 3, 0 and 2 frames make 5. One negative length makes the whole result -1.
int Sequence::frames() const {
    int total = 0;
    for (const auto& a : actions_) {
        if (a->frames() < 0) return -1;
        total += a->frames();
    }
    return total;
}

Spawn* Spawn::create(std::initializer_list<Action*> actions) {
    return createWith<Spawn>([&](Spawn* s) { return takeActions(std::vector<Action*>(actions), s->actions_); });
}

void Spawn::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    // All actions start before any of them steps, so each records the node's state from before the
    // others change it.
    for (auto& a : actions_) a->startWithTarget(target);
}

void Spawn::step() {
    RefPtr<Spawn> self(this);
    for (auto& a : actions_) {
        if (!a->isDone()) a->step();
    }
}

void Spawn::halt(Halt how) {
    Action::halt(how);
    for (auto& a : actions_) a->halt(how);
}

// An empty spawn counts as done at once.
bool Spawn::isDone() const {
    return std::all_of(actions_.begin(), actions_.end(), [](const RefPtr<Action>& a) { return a->isDone(); });
}

// The actions run side by side, so the longest one decides: 3 and 5 frames make 5.
int Spawn::frames() const {
    int longest = 0;
    for (const auto& a : actions_) {
        if (a->frames() < 0) return -1;
        longest = std::max(longest, a->frames());
    }
    return longest;
}

RepeatForever* RepeatForever::create(Action* inner) {
    return createWith<RepeatForever>([&](RepeatForever* r) {
        // Negative lengths, which Sequence and Spawn pass up as -1, are refused as well as 0.
        if (inner == nullptr || inner->frames() <= 0) return false;  // would never yield a frame
        r->inner_ = inner;
        return true;
    });
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::step() {
    if (halt_ != Halt::None) return;
    inner_->step();
    // The halt is tested again because the inner step may have caused it. The restart uses no
    // frame of its own, and the inner action records its starting values afresh, here from where
    // the last round ended.
    if (inner_->isDone() && halt_ == Halt::None) inner_->startWithTarget(target_);
}

void RepeatForever::halt(Halt how) {
    Action::halt(how);
    inner_->halt(how);
}

CallFunc* CallFunc::create(std::function<void()> callback) {
    return createWith<CallFunc>([&](CallFunc* a) {
        a->callback_ = std::move(callback);
        return true;
    });
}

void CallFunc::execute() {
    if (callback_) callback_();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> callback) {
    return createWith<CallFuncN>([&](CallFuncN* a) {
        a->callback_ = std::move(callback);
        return true;
    });
}

void CallFuncN::execute() {
    if (callback_) callback_(target_);
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    return createWith<RemoveSelf>([&](RemoveSelf* a) {
        a->cleanup_ = cleanup;
        return true;
    });
}

void RemoveSelf::execute() {
    // Removal can release the node and the actions on it, which is why Sequence and Spawn hold a
    // reference to themselves while stepping.
    if (target_ != nullptr) target_->removeFromParentAndCleanup(cleanup_);
}

}  // namespace engine
