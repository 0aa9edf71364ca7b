/*
 * Maintains a tree in which parents retain their children and children point back with a plain
 * pointer. Coordinate conversion recurses through parent_, using position, anchor and scale.
 * Adding to a running node enters the child at once; removal runs exit, then cleanup, then
 * detaches. Action and timer calls go to the director's managers with the node as target. Passes
 * over a subtree walk a retained copy of the child list, because the virtual hooks they call may
 * change the tree.
 */
#include "engine/node.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "engine/actions.h"
#include "engine/director.h"

namespace engine {

Node::~Node() {
    Director* director = Director::getInstance();
    director->getScheduler().unscheduleAll(this);
    director->getEventDispatcher().removeListenersForTarget(this);
    // A child retained elsewhere outlives this node, so its back pointer is cleared before it can
    // dangle.
    for (auto& child : children_) child->parent_ = nullptr;
}

// A negative scale makes w or h negative, hence the minimum and the absolute size: x position 200,
// anchor 0.5, width 100 and scale -1 give w = -100 and x = 250, so the box runs from 150 to 250.
Rect Node::getBoundingBox() const {
    const float w = contentSize_.width * scaleX_;
    const float h = contentSize_.height * scaleY_;
    float x = position_.x - anchor_.x * w;
    float y = position_.y - anchor_.y * h;
    return Rect(std::min(x, x + w), std::min(y, y + h), std::abs(w), std::abs(h));
}

// The anchor offset comes off before scaling, so the node grows around its anchor: position 100,
// anchor 0.5, width 40 and scale 2 put local 0 at 100 + (0 - 20) * 2 = 60.
Vec2 Node::convertToWorldSpace(const Vec2& local) const {
    const Vec2 inParent(position_.x + (local.x - anchor_.x * contentSize_.width) * scaleX_,
                        position_.y + (local.y - anchor_.y * contentSize_.height) * scaleY_);
    return parent_ ? parent_->convertToWorldSpace(inParent) : inParent;
}

Vec2 Node::convertToNodeSpace(const Vec2& world) const {
    const Vec2 inParent = parent_ ? parent_->convertToNodeSpace(world) : world;
    if (scaleX_ == 0.0f || scaleY_ == 0.0f) {
        const float far = std::numeric_limits<float>::infinity();
        return Vec2(far, far);  // a node shrunk to nothing contains no point
    }
    return Vec2((inParent.x - position_.x) / scaleX_ + anchor_.x * contentSize_.width,
                (inParent.y - position_.y) / scaleY_ + anchor_.y * contentSize_.height);
}

Vec2 Node::getWorldPosition() const { return parent_ ? parent_->convertToWorldSpace(position_) : position_; }

void Node::addChild(Node* child) { addChild(child, child ? child->zOrder_ : 0, child ? child->tag_ : kInvalidTag); }

void Node::addChild(Node* child, int zOrder) { addChild(child, zOrder, child ? child->tag_ : kInvalidTag); }

void Node::addChild(Node* child, int zOrder, int tag) {
    // A child that already has a parent stays where it is; it must be removed there before it can
    // be added here.
    if (child == nullptr || child == this || child->parent_ != nullptr) return;
    child->zOrder_ = zOrder;
    child->tag_ = tag;
    child->parent_ = this;
    insertChild(child);
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

// Relies on children_ being sorted by z-order and on zOrder_ being set beforehand. Adding z 1 to
// 0, 1, 1, 2 inserts at index 3, after its equals.
void Node::insertChild(Node* child) {
    auto at = std::upper_bound(children_.begin(), children_.end(), child->zOrder_,
                               [](int z, const RefPtr<Node>& n) { return z < n->zOrder_; });
    children_.insert(at, RefPtr<Node>(child));
}

void Node::setLocalZOrder(int z) {
    if (z == zOrder_) return;
    if (parent_ == nullptr) {
        zOrder_ = z;
        return;
    }
    Node* parent = parent_;
    // Erasing drops the parent's reference, which may be the last one; this holds the node alive
    // until it is inserted again, behind any siblings of equal z-order.
    RefPtr<Node> keep(this);
    auto& siblings = parent->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), keep));
    zOrder_ = z;
    parent->insertChild(this);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (child == nullptr || child->parent_ != this) return;
    // Keeps the child alive through its hooks and the erase. parent_ is cleared only after them,
    // so onExit and cleanup can still reach the parent.
    RefPtr<Node> keep(child);
    if (running_) child->onExit();
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
    children_.erase(std::find(children_.begin(), children_.end(), keep));
}

void Node::removeChildByTag(int tag, bool cleanup) { removeChild(getChildByTag(tag), cleanup); }

void Node::removeAllChildren(bool cleanup) {
    std::vector<RefPtr<Node>> all = children_;
    for (auto& child : all) removeChild(child.get(), cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_ != nullptr) parent_->removeChild(this, cleanup);
}

Node* Node::getChildByTag(int tag) const {
    for (const auto& child : children_) {
        if (child->tag_ == tag) return child.get();
    }
    return nullptr;
}

Action* Node::runAction(Action* action) {
    Director::getInstance()->getActionManager().addAction(action, this);
    return action;
}

void Node::stopAllActions() { Director::getInstance()->getActionManager().removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) { Director::getInstance()->getActionManager().removeAction(action); }

std::size_t Node::getNumberOfRunningActions() const {
    return Director::getInstance()->getActionManager().numberOfRunningActionsInTarget(this);
}

void Node::schedule(TimerCallback callback, float interval, const std::string& key) {
    Director::getInstance()->getScheduler().schedule(this, std::move(callback), interval, key);
}

void Node::unschedule(const std::string& key) { Director::getInstance()->getScheduler().unschedule(this, key); }

void Node::unscheduleAllCallbacks() { Director::getInstance()->getScheduler().unscheduleAll(this); }

bool Node::isScheduled(const std::string& key) const {
    return Director::getInstance()->getScheduler().isScheduled(this, key);
}

void Node::onEnter() {
    // Set before the children are entered: a child added to this node by one of their hooks is
    // entered by addChild, and since the copy below lacks it, it is not entered twice.
    running_ = true;
    std::vector<RefPtr<Node>> all = children_;
    for (auto& child : all) child->onEnter();
}

void Node::onEnterTransitionDidFinish() {
    std::vector<RefPtr<Node>> all = children_;
    for (auto& child : all) child->onEnterTransitionDidFinish();
}

void Node::onExit() {
    running_ = false;
    std::vector<RefPtr<Node>> all = children_;
    for (auto& child : all) child->onExit();
}

void Node::cleanup() {
    // A node that removes itself from one of its own sequences still runs
    // that sequence's zero-length steps of this frame.
    Director::getInstance()->getActionManager().removeAllActionsFromTarget(this, Action::Halt::AfterInstants);
    unscheduleAllCallbacks();
    std::vector<RefPtr<Node>> all = children_;
    for (auto& child : all) child->cleanup();
}

void Node::describe(std::vector<std::string>&) const {}

Scene* Scene::createWithChild(Node* child) {
    Scene* scene = create();
    if (scene != nullptr && child != nullptr) scene->addChild(child);
    return scene;
}

bool Scene::init() {
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

bool Layer::init() {
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

LayerColor* LayerColor::create(const Color4B& color) {
    return createWith<LayerColor>([&](LayerColor* l) { return l->initWithColor(color); });
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    return createWith<LayerColor>([&](LayerColor* l) { return l->initWithColor(color, width, height); });
}

bool LayerColor::init() { return initWithColor(Color4B(0, 0, 0, 0)); }

bool LayerColor::initWithColor(const Color4B& color) {
    const Size win = Director::getInstance()->getWinSize();
    return initWithColor(color, win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    // Must follow Layer::init, which sets the window size. The colour's alpha becomes the node's
    // opacity, as Color3B carries none.
    setContentSize(Size(width, height));
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    return true;
}

void LayerColor::describe(std::vector<std::string>&) const {}

}  // namespace engine
