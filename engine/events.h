#pragma once

#include <functional>
#include <vector>

#include "engine/ref.h"
#include "engine/types.h"

namespace engine {

class Node;

class Touch : public Ref {
public:
    explicit Touch(const Vec2& location) : location_(location) {}
    Vec2 getLocation() const { return location_; }
    void setLocation(const Vec2& location) { location_ = location; }

private:
    Vec2 location_;
};

class Event {
public:
    virtual ~Event() = default;
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }

private:
    bool stopped_ = false;
};

// Key codes as the platform reports them; the Back key and Escape share one.
enum class KeyCode : int {
    None = 0,
    Back = 6,
    Escape = 6,
    Menu = 15,
    Enter = 35,
};

class EventListener : public Ref {
public:
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }
    Node* getTarget() const { return target_; }

private:
    friend class EventDispatcher;
    Node* target_ = nullptr;  // the listener is removed before its node dies
    bool enabled_ = true;
    bool removed_ = false;
};

// One touch at a time; a listener whose began-handler answers true claims the
// touch and receives its end; with swallowing, no listener after it is asked.
class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();
    bool init() { return true; }
    void setSwallowTouches(bool on) { swallow_ = on; }
    bool isSwallowTouches() const { return swallow_; }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

private:
    bool swallow_ = false;
};

class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();
    bool init() { return true; }

    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;
};

// Delivers touches and keys to the listeners of running nodes, in
// scene-graph priority: what is drawn above is asked first. Nothing is
// delivered while a scene transition runs.
class EventDispatcher {
public:
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* target);
    void removeEventListener(EventListener* listener);
    void removeListenersForTarget(Node* target);
    // The listeners of `root` and of all its descendants, in one pass.
    void removeListenersInTree(Node* root);
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }

    // A touch that begins and ends at `location` (window points).
    void dispatchTap(const Vec2& location);
    void dispatchTouchBegan(Touch* touch);
    void dispatchTouchEnded(Touch* touch);
    void dispatchKeyReleased(KeyCode key);
    void dispatchKeyPressed(KeyCode key);
    void clear();
    std::size_t listenerCount() const;

private:
    std::vector<EventListener*> activeInPriorityOrder() const;
    template <class Pred>
    void removeListenersIf(Pred matches);
    void dispatchKey(KeyCode key, bool pressed);

    std::vector<RefPtr<EventListener>> listeners_;
    std::vector<RefPtr<EventListenerTouchOneByOne>> claimed_;  // by the touch in progress
    bool enabled_ = true;
};

}  // namespace engine
