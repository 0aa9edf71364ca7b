#pragma once

#include "engine/events.h"
#include "engine/menu.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "screens/title_actions.h"

namespace game {

// The title screen of the new design: a transparent colour layer over an
// opaque day or night background chosen by "Theme". The level-set buttons
// and the help picture slide over the screen itself, and the bottom row is
// locked while either is open. It reads the settings store once, while it
// is built; shown again by a pop it keeps what it read. Every node is a
// child of the screen; the members only point.
class HelloWorldN : public engine::LayerColor, protected title::TitleParts {
public:
    static HelloWorldN* create();
    // A new scene holding a new screen.
    static engine::Scene* createScene();
    bool init() override;
    const char* typeName() const override { return "HelloWorldN"; }

    void goPlay(engine::Ref* sender);
    void goOption(engine::Ref* sender);
    // Bound to no button: the set buttons close the choice through it.
    void goOptionEnd(engine::Ref* sender);
    void goBeginer(engine::Ref* sender);
    void goExpert(engine::Ref* sender);
    void goMaster(engine::Ref* sender);
    void goGames(engine::Ref* sender);
    void goTheme(engine::Ref* sender);
    void goMenu(engine::Ref* sender);
    void goSound(engine::Ref* sender);
    void goHelp(engine::Ref* sender);
    void goNight(engine::Ref* sender);
    // Claims every touch that no button took; one on the help picture
    // closes the help.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onKeyReleased(engine::KeyCode key, engine::Event* event);

private:
    bool createButtons(bool russian);
    void placeButtons();
    void listenForTouches();
    void closeHelp();
    void setBottomRowEnabled(bool enabled);

    engine::Sprite* helpPicture = nullptr;
    engine::MenuItemSprite* itemNight = nullptr;
    int nightMode = 0;  // "Theme": 0 day, anything else night
};

}  // namespace game
