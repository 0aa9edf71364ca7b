/*
 * Keeps the listeners registered for nodes and hands them touches and keys, the topmost node's
 * first. A dispatch takes its order from activeInPriorityOrder and holds references to those
 * listeners, because a handler may remove listeners or nodes while the loop runs.
 * dispatchTouchBegan leaves the listeners that claimed the touch in claimed_, and
 * dispatchTouchEnded uses them up. Removal sets removed_ and clears target_ together, which is how
 * a running loop notices a listener that has gone.
 */
#include "engine/events.h"

#include <algorithm>
#include <unordered_set>

#include "engine/director.h"
#include "engine/node.h"

namespace engine {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    return createObject<EventListenerTouchOneByOne>();
}

EventListenerKeyboard* EventListenerKeyboard::create() { return createObject<EventListenerKeyboard>(); }

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* target) {
    // A listener that still has a target is ignored, so registering it twice neither moves it nor
    // lists it twice.
    if (listener == nullptr || target == nullptr || listener->target_ != nullptr) return;
    listener->target_ = target;
    listeners_.emplace_back(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    auto it = std::find_if(listeners_.begin(), listeners_.end(),
                           [&](const RefPtr<EventListener>& l) { return l.get() == listener; });
    if (it == listeners_.end()) return;
    // The list may hold the last reference; this one keeps the listener alive until the erase is
    // complete.
    RefPtr<EventListener> keep = *it;
    keep->removed_ = true;
    keep->target_ = nullptr;
    listeners_.erase(it);
}

template <class Pred>
void EventDispatcher::removeListenersIf(Pred matches) {
    // Released only once the list is whole again: a listener's last
    // reference may hold the node whose destructor comes back here.
    std::vector<RefPtr<EventListener>> gone;
    // Everything before `kept` stays, in its old order. With A, B, C and B matching, B moves to
    // `gone`, C moves into B's slot, and the erase drops the emptied last slot.
    auto kept = listeners_.begin();
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
        if (matches((*it)->target_)) {
            (*it)->removed_ = true;
            (*it)->target_ = nullptr;
            gone.push_back(std::move(*it));
        } else {
            if (kept != it) *kept = std::move(*it);
            ++kept;
        }
    }
    listeners_.erase(kept, listeners_.end());
}

void EventDispatcher::removeListenersForTarget(Node* target) {
    removeListenersIf([target](const Node* t) { return t == target; });
}

void EventDispatcher::removeListenersInTree(Node* root) {
    if (root == nullptr) return;
    // Collecting the nodes first lets one pass over the listeners do, instead of a pass for each
    // node. The pointers in the set are only compared.
    std::unordered_set<const Node*> tree;
    std::vector<const Node*> open{root};
    while (!open.empty()) {
        const Node* node = open.back();
        open.pop_back();
        tree.insert(node);
        for (const auto& child : node->getChildren()) open.push_back(child.get());
    }
    removeListenersIf([&tree](const Node* t) { return tree.count(t) != 0; });
}

namespace {
// Nodes in drawing order: children below zero, the node, the others.
void collectDrawOrder(Node* node, std::vector<Node*>& out) {
    const auto& children = node->getChildren();
    std::size_t i = 0;
    // Relies on the children being sorted by z order, as the loop stops at the first one that is
    // not below zero. Children at -1, 0 and 2 give: the -1 child, the node, the 0 child, the 2
    // child.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) collectDrawOrder(children[i].get(), out);
    out.push_back(node);
    for (; i < children.size(); ++i) collectDrawOrder(children[i].get(), out);
}
}  // namespace

std::vector<EventListener*> EventDispatcher::activeInPriorityOrder() const {
    std::vector<EventListener*> ordered;
    Scene* scene = Director::getInstance()->getRunningScene();
    if (scene == nullptr) return ordered;
    std::vector<Node*> nodes;
    collectDrawOrder(scene, nodes);
    // What is drawn last lies on top, so the drawing order is read backwards. Listeners of the
    // same node still come in the order they were registered.
    for (auto n = nodes.rbegin(); n != nodes.rend(); ++n) {
        if (!(*n)->isRunning()) continue;
        for (const auto& l : listeners_) {
            if (l->target_ == *n && l->isEnabled()) ordered.push_back(l.get());
        }
    }
    return ordered;
}

void EventDispatcher::dispatchTap(const Vec2& location) {
    RefPtr<Touch> touch(new Touch(location));
    touch->release();  // the RefPtr holds the only reference
    dispatchTouchBegan(touch.get());
    dispatchTouchEnded(touch.get());
}

void EventDispatcher::dispatchTouchBegan(Touch* touch) {
    // Cleared ahead of the early return, so that a touch refused here cannot end at listeners that
    // claimed an earlier one.
    claimed_.clear();
    if (!enabled_ || Director::getInstance()->isInTransition()) return;
    std::vector<RefPtr<EventListener>> order;
    for (EventListener* l : activeInPriorityOrder()) order.emplace_back(l);
    for (auto& l : order) {
        auto* t = dynamic_cast<EventListenerTouchOneByOne*>(l.get());
        // Tested at each turn, not when the order was built: a handler called earlier in this loop
        // may have removed this listener.
        if (t == nullptr || t->removed_ || !t->onTouchBegan) continue;
        RefPtr<Node> keep(t->target_);
        Event event;
        if (!t->onTouchBegan(touch, &event)) continue;
        claimed_.emplace_back(t);
        // Swallowing counts only after a claim; a listener that answered false lets the touch pass
        // on.
        if (t->isSwallowTouches()) break;
    }
}

void EventDispatcher::dispatchTouchEnded(Touch* touch) {
    std::vector<RefPtr<EventListenerTouchOneByOne>> claimed;
    // Taking the claims out means they serve for one end only, even when the return below drops
    // them, and that a handler starting a new touch does not change the list being walked.
    claimed.swap(claimed_);
    if (!enabled_ || Director::getInstance()->isInTransition()) return;
    for (auto& t : claimed) {
        // The enabled flag is not asked again: a listener switched off after its claim still gets
        // the end, but one whose node has stopped running does not.
        if (t->removed_ || !t->onTouchEnded || t->target_ == nullptr || !t->target_->isRunning()) continue;
        RefPtr<Node> keep(t->target_);
        Event event;
        t->onTouchEnded(touch, &event);
    }
}

void EventDispatcher::dispatchKeyReleased(KeyCode key) { dispatchKey(key, false); }

void EventDispatcher::dispatchKeyPressed(KeyCode key) { dispatchKey(key, true); }

void EventDispatcher::dispatchKey(KeyCode key, bool pressed) {
    // As with touches, neither the outgoing nor the incoming screen of a
    // transition hears a key.
    if (!enabled_ || Director::getInstance()->isInTransition()) return;
    std::vector<RefPtr<EventListener>> order;
    for (EventListener* l : activeInPriorityOrder()) order.emplace_back(l);
    for (auto& l : order) {
        auto* k = dynamic_cast<EventListenerKeyboard*>(l.get());
        if (k == nullptr || k->removed_) continue;
        auto& handler = pressed ? k->onKeyPressed : k->onKeyReleased;
        if (!handler) continue;
        RefPtr<Node> keep(k->target_);
        Event event;
        handler(key, &event);
        // A key goes on to further listeners until a handler stops its event; having a handler
        // does not claim it.
        if (event.isStopped()) break;
    }
}

void EventDispatcher::clear() {
    claimed_.clear();
    std::vector<RefPtr<EventListener>> all;
    // Emptied before the references go, so that a node destructor that comes back to remove its
    // listeners finds nothing to change.
    all.swap(listeners_);
    for (auto& l : all) {
        l->removed_ = true;
        l->target_ = nullptr;
    }
    enabled_ = true;
}

std::size_t EventDispatcher::listenerCount() const { return listeners_.size(); }

}  // namespace engine
