#pragma once

#include <string>

#include "engine/menu.h"
#include "engine/node.h"
#include "engine/web_view.h"

namespace game {

// The page of the maker's other games, shown in a web view under a logo and
// a close button. Its first page shows once it has loaded; after that every
// web address the page goes to opens in the system browser and the view
// steps back. Nothing in the game opens it yet.
class MoreScene : public engine::LayerColor {
public:
    static MoreScene* create();
    // A new scene holding a new page.
    static engine::Scene* createScene();
    bool init() override;
    const char* typeName() const override { return "MoreScene"; }

    // Back to a new title screen of the stored design, with a click whatever
    // the sound setting says.
    void goClose(engine::Ref* sender);
    // Plays the effect "<name>.ogg" when the sound is on.
    void soundPlay(const std::string& name);

    // The page shown for the stored language.
    static const char* pageAddress();

    engine::Size screenSize;
    engine::MenuItemSprite* itemClose = nullptr;
    engine::WebView* pageView = nullptr;  // a child of the page
    int soundOff = 0;                     // copy of "Sound"
};

}  // namespace game
