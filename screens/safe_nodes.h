#pragma once

#include <string>

#include "engine/label.h"
#include "engine/menu.h"
#include "engine/sprite.h"

// Small builders for screens whose assets may be missing: a missing frame,
// picture or font gives no node, and every step below then skips it, so a
// screen is built with what exists and nothing dereferences a null node.
namespace game::nodes {

inline engine::Size sizeOf(const engine::Node* node) { return node ? node->getContentSize() : engine::Size(); }
inline float xOf(const engine::Node* node) { return node ? node->getPositionX() : 0.0f; }
inline float yOf(const engine::Node* node) { return node ? node->getPositionY() : 0.0f; }

// Positions are worked out in double precision and stored as floats.
inline void place(engine::Node* node, double x, double y) {
    if (node) node->setPosition(static_cast<float>(x), static_cast<float>(y));
}

// A menu item whose normal and pressed pictures are the same frame.
inline engine::MenuItemSprite* frameItem(const std::string& frame, engine::MenuItem::Callback callback) {
    return engine::MenuItemSprite::create(engine::Sprite::createWithSpriteFrameName(frame),
                                          engine::Sprite::createWithSpriteFrameName(frame), std::move(callback));
}

inline engine::Label* textLabel(const std::string& text, const char* font, float size, const engine::Color3B& colour) {
    engine::Label* label = engine::Label::createWithTTF(text, font, size);
    if (label) label->setColor(colour);
    return label;
}

}  // namespace game::nodes
