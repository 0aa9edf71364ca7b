#pragma once

#include "engine/events.h"
#include "engine/menu.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "screens/title_actions.h"

namespace game {

// The title screen of the classic design: a picture background, the main
// buttons, and two transparent full-window panels (the level-set options
// and the help) parked outside the window and slid over it. It reads the
// settings store once, while it is built; shown again by a pop it keeps
// what it read. Every node is a child of the screen; the members only point.
class HelloWorld : public engine::Layer, protected title::TitleParts {
public:
    static HelloWorld* create();
    // A new scene holding a new screen.
    static engine::Scene* createScene();
    bool init() override;
    const char* typeName() const override { return "HelloWorld"; }

    void goPlay(engine::Ref* sender);
    void goMenu(engine::Ref* sender);
    void goOption(engine::Ref* sender);
    void goOptionEnd(engine::Ref* sender);
    void goBeginer(engine::Ref* sender);
    void goExpert(engine::Ref* sender);
    void goMaster(engine::Ref* sender);
    void goSound(engine::Ref* sender);
    void goHelp(engine::Ref* sender);
    void goSHelp(engine::Ref* sender);
    void goGames(engine::Ref* sender);
    void goTheme(engine::Ref* sender);
    void onKeyReleased(engine::KeyCode key, engine::Event* event);

private:
    bool createMainButtons(bool russian);
    void placeMainButtons();
    bool addOptionsPanel(bool russian);
    bool addHelpPanel(bool russian);

    engine::Sprite* background = nullptr;
    engine::MenuItemSprite* itemOptionPanel = nullptr;
    engine::MenuItemSprite* itemHelpPicture = nullptr;
    engine::LayerColor* optionsPanel = nullptr;
    engine::LayerColor* helpPanel = nullptr;
};

}  // namespace game
