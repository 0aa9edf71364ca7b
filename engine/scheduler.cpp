/*
 * Steps actions and node timers once per frame from vectors that call-backs may change during the
 * loop. Both update methods fix the count first and go by index, while the remove and unschedule
 * methods just set a dead flag; dead entries leave the vector after the loop, so indices hold
 * meanwhile. An action entry keeps its node alive, but a timer has a plain pointer and must be
 * unscheduled before its node dies.
 */
#include "engine/scheduler.h"

#include <algorithm>

#include "engine/actions.h"

namespace engine {

void ActionManager::addAction(Action* action, Node* target) {
    if (action == nullptr || target == nullptr) return;
    action->startWithTarget(target);
    entries_.push_back(Entry{RefPtr<Action>(action), RefPtr<Node>(target), false});
}

void ActionManager::removeAction(Action* action) {
    for (auto& e : entries_) {
        if (e.action.get() != action) continue;
        e.dead = true;
        // It may be the action being stepped: it must not go on either.
        e.action->halt(Action::Halt::Now);
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target, Action::Halt how) {
    for (auto& e : entries_) {
        if (e.target.get() != target) continue;
        e.dead = true;
        e.action->halt(how);
    }
}

std::size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return !e.dead && e.target.get() == target;
    }));
}

void ActionManager::update() {
    const std::size_t count = entries_.size();  // later additions wait a frame
    for (std::size_t i = 0; i < count; ++i) {
        if (entries_[i].dead || !entries_[i].target->isRunning()) continue;
        RefPtr<Action> action = entries_[i].action;  // entries_ may grow meanwhile
        action->step();
        // Looked up by index again, since the step may have grown the vector and moved its
        // entries.
        if (action->isDone()) entries_[i].dead = true;
    }
    // Releasing finished actions can destroy nodes, whose destructors may
    // come back here: take the dead entries out before they are released.
    std::vector<Entry> finished;
    auto alive = std::stable_partition(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.dead; });
    std::move(alive, entries_.end(), std::back_inserter(finished));
    // The moved-from entries hold null pointers by now, so this releases nothing; the references
    // go in the clear below, when entries_ is consistent again.
    entries_.erase(alive, entries_.end());
    finished.clear();
}

void ActionManager::clear() {
    std::vector<Entry> all;
    // Swapped out first, so a destructor that comes back here finds an empty list.
    all.swap(entries_);
    all.clear();
}

void Scheduler::schedule(Node* target, std::function<void(float)> callback, float interval,
                         const std::string& key) {
    // A timer with the same node and key is replaced; its dead entry stays until the next update.
    unschedule(target, key);
    Timer t;
    t.target = target;
    t.key = key;
    t.callback = std::move(callback);
    t.interval = interval;
    // At least one frame, so an interval that converts to zero fires on each update.
    t.intervalFrames = std::max(1, secondsToFrames(interval));
    timers_.push_back(std::move(t));
}

void Scheduler::unschedule(Node* target, const std::string& key) {
    for (auto& t : timers_) {
        if (t.target == target && t.key == key) t.dead = true;
    }
}

void Scheduler::unscheduleAll(Node* target) {
    for (auto& t : timers_) {
        if (t.target == target) t.dead = true;
    }
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const Timer& t) { return !t.dead && t.target == target && t.key == key; });
}

void Scheduler::update() {
    const std::size_t count = timers_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (timers_[i].dead || !timers_[i].target->isRunning()) continue;
        // With intervalFrames at 3 the count goes 1, 2, 3 and the third update fires. Frames in
        // which the node is not running do not count.
        if (++timers_[i].elapsed < timers_[i].intervalFrames) continue;
        timers_[i].elapsed = 0;
        // Copy: the call-back may schedule timers and so move the vector.
        auto callback = timers_[i].callback;
        // Holds the node through its own call-back, which may drop the last other reference.
        RefPtr<Node> keep(timers_[i].target);
        callback(timers_[i].interval);
    }
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const Timer& t) { return t.dead; }),
                  timers_.end());
}

void Scheduler::clear() { timers_.clear(); }

}  // namespace engine
