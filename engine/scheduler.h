#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/actions.h"
#include "engine/ref.h"

namespace engine {



// Runs every action once per frame, in the order the actions were started.
// Actions started during a frame take their first step in the next frame;
// actions stopped during a frame take no further step, and an action
// stopped from one of its own call-backs ends there (see `Action::Halt`).
class ActionManager {
public:
    void addAction(Action* action, Node* target);
    void removeAction(Action* action);
    // `AfterInstants` is the clean-up of a removed target.
    void removeAllActionsFromTarget(Node* target, Action::Halt how = Action::Halt::Now);
    std::size_t numberOfRunningActionsInTarget(const Node* target) const;
    void update();  // one frame
    void clear();
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        RefPtr<Action> action;
        RefPtr<Node> target;
        bool dead = false;
    };
    std::vector<Entry> entries_;
};

// Repeating timers of nodes, counted in frames while their node runs.
class Scheduler {
public:
    void schedule(Node* target, std::function<void(float)> callback, float interval,
                  const std::string& key);
    void unschedule(Node* target, const std::string& key);
    void unscheduleAll(Node* target);
    bool isScheduled(const Node* target, const std::string& key) const;
    void update();  // one frame
    void clear();

private:
    struct Timer {
        Node* target = nullptr;  // timers are removed before their node dies
        std::string key;
        std::function<void(float)> callback;
        int intervalFrames = 0;
        int elapsed = 0;
        float interval = 0;
        bool dead = false;
    };
    std::vector<Timer> timers_;
};

}  // namespace engine
