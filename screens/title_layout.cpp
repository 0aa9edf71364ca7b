/*
 * Makes and places the nodes that title screens are built from: menu items, the four-button
 * column, the banner and the logo. Items and pictures that cannot be made are reported to the
 * caller by null or false, while the column placing expects finished buttons.
 */
#include "screens/title_layout.h"

namespace game::title {

// Both pictures must exist, so an item never has just one of its two states.
engine::MenuItemSprite* frameItem(const std::string& normal, const std::string& pressed,
                                  engine::MenuItem::Callback callback) {
    engine::Sprite* normalPicture = engine::Sprite::createWithSpriteFrameName(normal);
    engine::Sprite* pressedPicture = engine::Sprite::createWithSpriteFrameName(pressed);
    if (normalPicture == nullptr || pressedPicture == nullptr) return nullptr;
    return engine::MenuItemSprite::create(normalPicture, pressedPicture, std::move(callback));
}

engine::MenuItemSprite* fileItem(const std::string& file, engine::MenuItem::Callback callback) {
    engine::Sprite* normalPicture = engine::Sprite::create(file);
    engine::Sprite* pressedPicture = engine::Sprite::create(file);
    if (normalPicture == nullptr || pressedPicture == nullptr) return nullptr;
    return engine::MenuItemSprite::create(normalPicture, pressedPicture, std::move(callback));
}

// Needs all four buttons. In a window 960 high with buttons 70 high, play, option, store and look
// get y = 634, 530, 430 and 290. Look is measured from store, so store has to be placed first.
void placeColumn(const Column& column, const engine::Size& window) {
    const float midX = window.width / 2;
    const float midY = window.height / 2;
    const float optionHeight = column.option->getContentSize().height;
    column.play->setPosition(midX, static_cast<float>(midY + 2.2 * column.play->getContentSize().height));
    column.option->setPosition(midX, static_cast<float>(midY + optionHeight / 1.4));
    column.store->setPosition(midX, static_cast<float>(midY - optionHeight / 1.4));
    column.look->setPosition(midX, column.store->getPositionY() - 2 * column.store->getContentSize().height);
}

bool addBannerAndLogo(engine::Node* screen, const engine::Size& window, engine::Sprite*& banner,
                      engine::Sprite*& logo) {
    banner = engine::Sprite::createWithSpriteFrameName("helo_baner.png");
    logo = engine::Sprite::createWithSpriteFrameName("velmora.png");
    // Tested before anything is added, so a false answer leaves the screen without either child.
    if (banner == nullptr || logo == nullptr) return false;
    banner->setPosition(window.width / 2, window.height - banner->getContentSize().height);
    screen->addChild(banner, 3);
    logo->setPosition(window.width / 2, 2 * logo->getContentSize().height);
    screen->addChild(logo, 3);
    // The logo starts hidden; the caller has the pointer to show it.
    logo->setVisible(false);
    return true;
}

}  // namespace game::title
