#pragma once

#include <functional>
#include <vector>

#include "engine/events.h"
#include "engine/node.h"
#include "engine/sprite.h"

namespace engine {

class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref*)>;
    bool init() override;
    const char* typeName() const override { return "MenuItem"; }
    void setCallback(Callback callback) { callback_ = std::move(callback); }
    virtual void activate();
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    bool isSelected() const { return selected_; }
    virtual void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }
    void describe(std::vector<std::string>& attributes) const override;

private:
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

// An item shown by a normal, a pressed and (optionally) a disabled picture;
// its size is the normal picture's.
class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* selected, Callback callback);
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, Callback callback);
    bool init() override { return MenuItem::init(); }
    const char* typeName() const override { return "MenuItemSprite"; }
    Node* getNormalImage() const { return normal_.get(); }
    Node* getSelectedImage() const { return selected_.get(); }
    Node* getDisabledImage() const { return disabled_.get(); }
    // The picture shown now: disabled, pressed or normal.
    Node* getShownImage() const;
    void describe(std::vector<std::string>& attributes) const override;

private:
    RefPtr<Node> normal_, selected_, disabled_;
};

// A container of items; it claims a touch that begins on a visible, enabled
// item and fires that item when the touch ends on it.
class Menu : public Layer {
public:
    static Menu* create();
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    template <class... Items>
    static Menu* create(Items*... items) {
        return createWithArray(std::vector<MenuItem*>{items...});
    }
    bool init() override;
    const char* typeName() const override { return "Menu"; }
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }
    // Side by side, centred on the menu's origin, 5 points apart.
    void alignItemsHorizontally() { alignItemsHorizontallyWithPadding(kDefaultPadding); }
    void alignItemsHorizontallyWithPadding(float padding);
    void alignItemsVertically() { alignItemsVerticallyWithPadding(kDefaultPadding); }
    void alignItemsVerticallyWithPadding(float padding);

    static constexpr float kDefaultPadding = 5.0f;

private:
    MenuItem* itemAt(const Vec2& world) const;
    bool onTouchBegan(Touch* touch);
    void onTouchEnded(Touch* touch);

    bool enabled_ = true;
    RefPtr<MenuItem> selectedItem_;
};

}  // namespace engine
