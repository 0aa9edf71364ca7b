/*
 * Turns touches into callbacks on menu items. A touch's beginning selects the item under it; its
 * end clears that selection and activates the item only if the touch is still over it. Both steps
 * find the item through the same hit test, which passes over hidden and disabled items.
 */
#include "engine/menu.h"

#include "engine/director.h"

namespace engine {

bool MenuItem::init() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    RefPtr<MenuItem> keep(this);  // the callback may remove the item
    // Calls a copy, so the running function survives if the callback replaces callback_.
    Callback callback = callback_;
    callback(this);
}

void MenuItem::describe(std::vector<std::string>& attributes) const {
    if (!enabled_) attributes.push_back("disabled");
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Callback callback) {
    return create(normal, selected, nullptr, std::move(callback));
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Callback callback) {
    if (normal == nullptr) return nullptr;
    return createWith<MenuItemSprite>([&](MenuItemSprite* item) {
        item->init();
        item->normal_ = normal;
        item->selected_ = selected;
        item->disabled_ = disabled;
        item->setContentSize(normal->getContentSize());
        item->setCallback(std::move(callback));
        return true;
    });
}

// Disabled wins over selected; a state without its own image falls through to the next, ending at
// the normal image, which create requires.
Node* MenuItemSprite::getShownImage() const {
    if (!isEnabled() && disabled_) return disabled_.get();
    if (isSelected() && selected_) return selected_.get();
    return normal_.get();
}

void MenuItemSprite::describe(std::vector<std::string>& attributes) const {
    if (const auto* sprite = dynamic_cast<const Sprite*>(getShownImage())) sprite->describe(attributes);
    MenuItem::describe(attributes);
}

Menu* Menu::create() { return createObject<Menu>(); }

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    return createWith<Menu>([&](Menu* menu) {
        if (!menu->init()) return false;
        int z = 0;
        for (MenuItem* item : items) {
            if (item != nullptr) menu->addChild(item, z);
        }
        return true;
    });
}

bool Menu::init() {
    if (!Layer::init()) return false;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* t, Event*) { return onTouchBegan(t); };
    listener->onTouchEnded = [this](Touch* t, Event*) { onTouchEnded(t); };
    Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

// Searches backwards, so the last child added wins where items overlap. The point is converted
// first because bounding boxes are compared in the menu's own space.
MenuItem* Menu::itemAt(const Vec2& world) const {
    const Vec2 local = convertToNodeSpace(world);
    const auto& children = getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(it->get());
        if (item == nullptr || !item->isVisible() || !item->isEnabled()) continue;
        if (item->getBoundingBox().containsPoint(local)) return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch) {
    if (!enabled_) return false;
    // itemAt checks only the item's own visibility, so a hidden menu or ancestor must be ruled out
    // here.
    for (const Node* n = this; n != nullptr; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    MenuItem* item = itemAt(touch->getLocation());
    if (item == nullptr) return false;
    selectedItem_ = item;
    item->selected();
    return true;
}

void Menu::onTouchEnded(Touch* touch) {
    // The selection is cleared before activate runs, so a callback finds no stale one; the local
    // reference keeps the item alive meanwhile. An item disabled or hidden during the touch is
    // unselected but not activated.
    RefPtr<MenuItem> item = selectedItem_;
    selectedItem_.reset();
    if (!item) return;
    item->unselected();
    if (itemAt(touch->getLocation()) == item.get()) item->activate();
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
    // Starts at minus one padding because the loop adds one per child. Widths 40 and 60 with
    // padding 10 give 110, so x starts at -55 and the centres land at -35 and 25.
    float width = -padding;
    for (const auto& child : getChildren()) width += child->getContentSize().width * child->getScaleX() + padding;
    float x = -width / 2.0f;
    for (const auto& child : getChildren()) {
        const float w = child->getContentSize().width * child->getScaleX();
        child->setPosition(x + w / 2.0f, 0.0f);
        x += w + padding;
    }
}

// Stacks downwards from the top: two items 20 high with padding 10 total 50, so their centres are
// at 15 and -15.
void Menu::alignItemsVerticallyWithPadding(float padding) {
    float height = -padding;
    for (const auto& child : getChildren()) height += child->getContentSize().height * child->getScaleY() + padding;
    float y = height / 2.0f;
    for (const auto& child : getChildren()) {
        const float h = child->getContentSize().height * child->getScaleY();
        child->setPosition(0.0f, y - h / 2.0f);
        y -= h + padding;
    }
}

}  // namespace engine
