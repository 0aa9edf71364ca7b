#pragma once

#include <cstddef>
#include <string>

#include "common/pictures.h"
#include "engine/menu.h"
#include "engine/sprite.h"

// Placement shared by the title screens of both designs. Positions are
// single-precision; factors such as 2.2 or 1.4 are applied in double
// precision and the result brought back to single precision.
namespace game::title {

// One button of a title screen as data: the member that holds it, its
// pictures (frames of the loaded button sheet) and its handler.
template <class Screen>
struct ButtonEntry {
    engine::MenuItemSprite* Screen::*item;
    const char* normal;
    const char* pressed;  // nullptr: the normal picture
    bool translated;      // has a Russian picture ("_ru" before ".png")
    void (Screen::*handler)(engine::Ref*);
};

// An item shown by two frames of the sprite-frame cache; nothing when a
// frame is missing.
engine::MenuItemSprite* frameItem(const std::string& normal, const std::string& pressed,
                                  engine::MenuItem::Callback callback);
// An item shown by one picture file in both states; nothing when the file
// is missing.
engine::MenuItemSprite* fileItem(const std::string& file, engine::MenuItem::Callback callback);

// Creates every button of `entries` into its member. Fails when a picture is
// missing, so that the screen's creator hands back nothing instead of a
// screen with holes.
template <class Screen, std::size_t N>
bool createButtons(Screen* screen, const ButtonEntry<Screen> (&entries)[N], bool russian) {
    for (const ButtonEntry<Screen>& entry : entries) {
        const bool local = russian && entry.translated;
        const std::string normal = localizedPicture(entry.normal, local);
        const std::string pressed = localizedPicture(entry.pressed ? entry.pressed : entry.normal, local);
        auto handler = entry.handler;
        screen->*entry.item = frameItem(normal, pressed, [screen, handler](engine::Ref* sender) {
            (screen->*handler)(sender);
        });
        if (screen->*entry.item == nullptr) return false;
    }
    return true;
}

// The middle column of main buttons, which stands alike in both designs.
struct Column {
    engine::Node* play;
    engine::Node* option;
    engine::Node* store;
    engine::Node* look;
};

// Play above the middle, Option and Store symmetric about it (both by the
// height of Option), Look two of Store's heights below Store.
void placeColumn(const Column& column, const engine::Size& window);

// The banner at the top and the logo, which is never shown but whose place
// anchors the bottom row; both at z 3. Fails when a frame is missing.
bool addBannerAndLogo(engine::Node* screen, const engine::Size& window, engine::Sprite*& banner,
                      engine::Sprite*& logo);

// `factor` × `size` in double precision, back in single precision.
inline float times(double factor, float size) { return static_cast<float>(factor * size); }

}  // namespace game::title
