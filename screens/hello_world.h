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
class HelloWorld : public engine::Layer {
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
    title::Column column() const { return {itemPlay, itemOption, itemStore, itemLook}; }
    title::SetButtons setButtons() const {
        return {itemBeginnerSel, itemBeginner, itemExpertSel, itemExpert, itemMasterSel, itemMaster};
    }
    title::SoundButtons soundButtons() const { return {itemSound, itemSoundOff}; }
    // The press feedback, heard only while effects play.
    void click() const;

    engine::Size screenSize;
    bool isSound = false;
    engine::Sprite* background = nullptr;
    engine::Sprite* banner = nullptr;
    engine::Sprite* logo = nullptr;
    engine::MenuItemSprite* itemPlay = nullptr;
    engine::MenuItemSprite* itemMenu = nullptr;
    engine::MenuItemSprite* itemOption = nullptr;
    engine::MenuItemSprite* itemOptionPanel = nullptr;
    engine::MenuItemSprite* itemStore = nullptr;
    engine::MenuItemSprite* itemLook = nullptr;
    engine::MenuItemSprite* itemHelpPicture = nullptr;
    engine::MenuItemSprite* itemBeginnerSel = nullptr;
    engine::MenuItemSprite* itemBeginner = nullptr;
    engine::MenuItemSprite* itemExpertSel = nullptr;
    engine::MenuItemSprite* itemExpert = nullptr;
    engine::MenuItemSprite* itemMasterSel = nullptr;
    engine::MenuItemSprite* itemMaster = nullptr;
    engine::MenuItemSprite* itemSound = nullptr;
    engine::MenuItemSprite* itemSoundOff = nullptr;
    engine::MenuItemSprite* itemHelp = nullptr;
    engine::LayerColor* optionsPanel = nullptr;
    engine::LayerColor* helpPanel = nullptr;
    int levelSet = 0;  // "Status" when built; picks the set shown selected then
    int soundOff = 0;  // "Sound", kept in step with the sound button
};

}  // namespace game
