#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/ref.h"
#include "engine/types.h"

namespace engine {

class Action;

// A node of the scene graph. Children are held (retained) in drawing order:
// by z-order, and in order of arrival among equal z-orders.
class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    static Node* create() { return createObject<Node>(); }
    virtual bool init() { return true; }
    ~Node() override;

    // The class name shown by the scene dump.
    virtual const char* typeName() const { return "Node"; }

    // Geometry, in the parent's coordinates.
    void setPosition(const Vec2& p) { position_ = p; }
    void setPosition(float x, float y) { position_ = Vec2(x, y); }
    const Vec2& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setContentSize(const Size& s) { contentSize_ = s; }
    const Size& getContentSize() const { return contentSize_; }
    void setAnchorPoint(const Vec2& a) { anchor_ = a; }
    const Vec2& getAnchorPoint() const { return anchor_; }
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScale(float sx, float sy) { scaleX_ = sx; scaleY_ = sy; }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    void setRotation(float degrees) { rotation_ = degrees; }
    float getRotation() const { return rotation_; }

    // The node's rectangle after its position and scale, in the parent's
    // coordinates.
    Rect getBoundingBox() const;
    Vec2 convertToWorldSpace(const Vec2& local) const;
    Vec2 convertToNodeSpace(const Vec2& world) const;
    // The node's position in window coordinates.
    Vec2 getWorldPosition() const;

    // Appearance.
    void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    virtual void setOpacity(std::uint8_t o) { opacity_ = o; }
    std::uint8_t getOpacity() const { return opacity_; }
    virtual void setColor(const Color3B& c) { color_ = c; }
    const Color3B& getColor() const { return color_; }
    void setCascadeColorEnabled(bool on) { cascadeColor_ = on; }
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }

    // Tree.
    void addChild(Node* child);
    void addChild(Node* child, int zOrder);
    void addChild(Node* child, int zOrder, int tag);
    // Removes `child`; with `cleanup` its actions, timers and those of its
    // descendants stop.
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    Node* getChildByTag(int tag) const;
    const std::vector<RefPtr<Node>>& getChildren() const { return children_; }
    Node* getParent() const { return parent_; }
    int getLocalZOrder() const { return zOrder_; }
    void setLocalZOrder(int z);
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    // Actions and timers; both run only while the node is running (part of
    // the shown scene).
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    std::size_t getNumberOfRunningActions() const;
    using TimerCallback = std::function<void(float)>;
    // A repeating timer; the first call comes one interval after scheduling.
    void schedule(TimerCallback callback, float interval, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;

    // Life cycle, driven by the director and the tree.
    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    // Stops the actions and timers of this node and all descendants.
    virtual void cleanup();

    // Extra attributes for the scene dump, after the common ones.
    virtual void describe(std::vector<std::string>& attributes) const;

private:
    void insertChild(Node* child);

    Vec2 position_;
    Size contentSize_;
    Vec2 anchor_;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    float rotation_ = 0.0f;
    bool visible_ = true;
    std::uint8_t opacity_ = 255;
    Color3B color_;
    bool cascadeColor_ = false;
    bool cascadeOpacity_ = false;
    int zOrder_ = 0;
    int tag_ = kInvalidTag;
    bool running_ = false;
    Node* parent_ = nullptr;
    std::vector<RefPtr<Node>> children_;
};

// The root of a screen; sized to the window.
class Scene : public Node {
public:
    static Scene* create() { return createObject<Scene>(); }
    // A new scene whose only child is `child`; empty when there is none.
    static Scene* createWithChild(Node* child);
    bool init() override;
    const char* typeName() const override { return "Scene"; }

    // A scene after which nothing below it can ever be shown again: once it
    // has finished coming in, the director releases every scene below it.
    void setReleasesScenesBelow(bool on) { releasesScenesBelow_ = on; }
    bool releasesScenesBelow() const { return releasesScenesBelow_; }

private:
    bool releasesScenesBelow_ = false;
};

// A full-window container, placed by its lower-left corner.
class Layer : public Node {
public:
    static Layer* create() { return createObject<Layer>(); }
    bool init() override;
    const char* typeName() const override { return "Layer"; }

};

// A layer filled with one colour at an opacity. It claims no touches.
class LayerColor : public Layer {
public:
    static LayerColor* create() { return createObject<LayerColor>(); }
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init() override;  // transparent black, window size
    bool initWithColor(const Color4B& color);  // window size
    bool initWithColor(const Color4B& color, float width, float height);
    const char* typeName() const override { return "LayerColor"; }
    void describe(std::vector<std::string>& attributes) const override;

};

}  // namespace engine
