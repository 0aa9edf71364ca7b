/*
 * Builds the title screen with its options and help panels and answers its buttons. init() reads
 * the stored choices, then creates the pictures, buttons and panels, and gives up with false as
 * soon as a needed piece cannot be made. The button tables fill member pointers, which the
 * placing, sound and level-set steps then use, so creation has to come first. Afterwards the
 * handlers slide the panels, switch choices through the shared title helpers, or open another
 * screen.
 */
#include "screens/hello_world.h"

#include "app/ad_bridge.h"
#include "board/levels.h"
#include "common/level_sets.h"
#include "common/navigation.h"
#include "common/pictures.h"
#include "common/sounds.h"
#include "engine/actions.h"
#include "engine/settings_store.h"
#include "screens/hello_world_n.h"
#include "screens/menu_layers.h"

namespace game {

using engine::TransitionScene;

HelloWorld* HelloWorld::create() { return engine::createObject<HelloWorld>(); }

engine::Scene* HelloWorld::createScene() { return engine::Scene::createWithChild(create()); }

bool HelloWorld::init() {
    if (!Layer::init()) return false;
    screenSize = engine::Director::getInstance()->getWinSize();
    // Read before anything is built, because the sound pair and the level-set buttons are shown
    // according to these values.
    const title::StoredChoices stored = title::readStoredChoices();
    levelSet = stored.levelSet;
    soundOff = stored.soundOff;

    // Stretched to the window's height only: the window is always 320 wide.
    background = engine::Sprite::create("bg_menu.jpg");
    if (background == nullptr) return false;
    background->setPosition(screenSize.width / 2, screenSize.height / 2);
    // The factor is window height over picture height: a picture 480 high in a window 568 high is
    // scaled by about 1.18. The null check above has to come first, since the picture's size is
    // read here.
    background->setScaleY(screenSize.height / background->getContentSize().height);
    addChild(background, 0);
    if (!title::addBannerAndLogo(this, screenSize, banner, logo)) return false;

    const bool russian = isRussian(*engine::SettingsStore::getInstance());
    if (!createMainButtons(russian)) return false;
    // Needs the sound buttons made just above. The result is kept in isSound, which goPlay hands
    // to the sound player.
    isSound = title::showSound(soundButtons(), soundOff);
    engine::Menu* menu =
        engine::Menu::create(itemPlay, itemMenu, itemOption, itemStore, itemSound, itemSoundOff, itemHelp, itemLook);
    if (menu == nullptr) return false;
    // With the menu at (0, 0), its items are placed directly in the layer's coordinates.
    menu->setPosition(0, 0);
    placeMainButtons();
    addChild(menu, 2);
    // The help panel is not attempted when the options panel fails. Both get a higher z-order (6
    // and 7) than the main menu's 2, so they are drawn over it.
    if (!addOptionsPanel(russian) || !addHelpPanel(russian)) return false;

    title::preloadEffects();
    // The lambda holds a plain `this`, so it must not be called once this screen is gone.
    title::listenForKeys(this, [this](engine::KeyCode key, engine::Event* event) { onKeyReleased(key, event); });
    setVisibleAdmobJNI(false);
    return true;
}

bool HelloWorld::createMainButtons(bool russian) {
    using Entry = title::ButtonEntry<HelloWorld>;
    // One static table serves any instance because it holds pointers to members, not to objects;
    // `this` is supplied at the call. The two sound entries share one handler and use each other's
    // picture, so they have to be changed together.
    static const Entry kButtons[] = {
        {&HelloWorld::itemPlay, "helo_play.png", nullptr, true, &HelloWorld::goPlay},
        {&HelloWorld::itemMenu, "helo_menu.png", nullptr, false, &HelloWorld::goMenu},
        {&HelloWorld::itemOption, "helo_option.png", nullptr, true, &HelloWorld::goOption},
        {&HelloWorld::itemStore, "helo_store.png", nullptr, true, &HelloWorld::goGames},
        {&HelloWorld::itemLook, "helo_look.png", nullptr, false, &HelloWorld::goTheme},
        {&HelloWorld::itemSound, "butt_sound.png", "butt_sound_no.png", false, &HelloWorld::goSound},
        {&HelloWorld::itemSoundOff, "butt_sound_no.png", "butt_sound.png", false, &HelloWorld::goSound},
        {&HelloWorld::itemHelp, "butt_help.png", nullptr, false, &HelloWorld::goHelp},
    };
    return title::createButtons(this, kButtons, russian);
}

// The bottom row stands on the hidden logo: the sound pair one width from
// the left edge, Menu 1.3 of its widths right of it, Help one width from
// the right edge.
void HelloWorld::placeMainButtons() {
    title::placeColumn(column(), screenSize);
    const float soundY = logo->getPositionY() + itemSound->getContentSize().height;
    // Set first, because the second sound button and Menu take their places from this one.
    itemSound->setPosition(itemSound->getContentSize().width, soundY);
    itemSoundOff->setPosition(itemSound->getPosition());
    // 1.3 is a double, hence the cast back to float. With the sound button at x = 40 and Menu 50
    // wide, Menu lands at 40 + 65 = 105.
    const float menuX = static_cast<float>(itemSound->getPositionX() + 1.3 * itemMenu->getContentSize().width);
    itemMenu->setPosition(menuX, itemSound->getPositionY());
    itemHelp->setPosition(screenSize.width - itemHelp->getContentSize().width,
                          logo->getPositionY() + itemHelp->getContentSize().height);
}

bool HelloWorld::addOptionsPanel(bool russian) {
    using Entry = title::ButtonEntry<HelloWorld>;
    // Each set's selected button shows its plain picture while pressed, the
    // plain button the reverse.
    static const Entry kButtons[] = {
        {&HelloWorld::itemOptionPanel, "menu_option.png", nullptr, true, &HelloWorld::goOptionEnd},
        {&HelloWorld::itemBeginnerSel, "menu_beginner_sel.png", "menu_beginner.png", true, &HelloWorld::goBeginer},
        {&HelloWorld::itemBeginner, "menu_beginner.png", "menu_beginner_sel.png", true, &HelloWorld::goBeginer},
        {&HelloWorld::itemExpertSel, "menu_expert_sel.png", "menu_expert.png", true, &HelloWorld::goExpert},
        {&HelloWorld::itemExpert, "menu_expert.png", "menu_expert_sel.png", true, &HelloWorld::goExpert},
        {&HelloWorld::itemMasterSel, "menu_master_sel.png", "menu_master.png", true, &HelloWorld::goMaster},
        {&HelloWorld::itemMaster, "menu_master.png", "menu_master_sel.png", true, &HelloWorld::goMaster},
    };
    if (!title::createButtons(this, kButtons, russian)) return false;
    title::showLevelSet(setButtons(), levelSet);

    const float w = screenSize.width;
    const float h = screenSize.height;
    optionsPanel = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), w, h);
    engine::Menu* pictureMenu = engine::Menu::create(itemOptionPanel);
    engine::Menu* setMenu =
        engine::Menu::create(itemBeginnerSel, itemBeginner, itemExpertSel, itemExpert, itemMasterSel, itemMaster);
    // One check covers the layer and both menus, and stands before their first use below.
    if (optionsPanel == nullptr || pictureMenu == nullptr || setMenu == nullptr) return false;
    optionsPanel->setCascadeColorEnabled(false);
    // The panel waits one window width to the right, out of sight: at x = 320 in a window 320
    // wide. goOption brings it to x = 0 and goOptionEnd sends it back here, so the three positions
    // must agree.
    optionsPanel->setPosition(w, 0);
    addChild(optionsPanel, 6);

    pictureMenu->setPosition(w / 2, h / 2);
    // This menu itself sits at the centre, so its item needs no offset. The set menu below sits at
    // (0, 0) instead, and its items carry the centre in their own positions.
    itemOptionPanel->setPosition(0, 0);
    optionsPanel->addChild(pictureMenu, 0);

    // The set buttons stand on the panel picture, Expert on its centre.
    const engine::Vec2 centre = pictureMenu->getPosition();
    setMenu->setPosition(0, 0);
    // Beginner stands one button height above the centre and Master one below. With the centre at
    // y = 240 and buttons 60 high, the three are at 300, 240 and 180, edge to edge. Each plain
    // button copies the position of its selected twin.
    itemBeginnerSel->setPosition(centre.x, centre.y + itemBeginnerSel->getContentSize().height);
    itemBeginner->setPosition(itemBeginnerSel->getPosition());
    itemExpertSel->setPosition(centre);
    itemExpert->setPosition(itemExpertSel->getPosition());
    itemMasterSel->setPosition(centre.x, centre.y - itemMasterSel->getContentSize().height);
    itemMaster->setPosition(itemMasterSel->getPosition());
    optionsPanel->addChild(setMenu, 3);
    return true;
}

bool HelloWorld::addHelpPanel(bool russian) {
    const float w = screenSize.width;
    const float h = screenSize.height;
    // Made outside the button tables, so this pointer is checked here: without the picture no menu
    // is created, and the test below then fails for both cases.
    itemHelpPicture = title::fileItem(localizedPicture("helo_help.png", russian),
                                      [this](engine::Ref* sender) { goSHelp(sender); });
    helpPanel = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), w, h);
    engine::Menu* pictureMenu = itemHelpPicture ? engine::Menu::create(itemHelpPicture) : nullptr;
    if (helpPanel == nullptr || pictureMenu == nullptr) return false;
    helpPanel->setCascadeColorEnabled(false);
    // Waits one window height up, out of sight. goHelp lowers it to y = 0 and goSHelp raises it to
    // this height again, with x staying 0.
    helpPanel->setPosition(0, h);
    addChild(helpPanel, 7);
    pictureMenu->setPosition(w / 2, h / 2);
    helpPanel->addChild(pictureMenu, 0);
    return true;
}

void HelloWorld::goPlay(engine::Ref*) {
    // The sound depends on the push being reported as done, so a level screen that could not be
    // opened stays silent.
    if (pushScreen(Levels::create(), TransitionScene::Kind::MoveInR, Below::Released)) {
        sounds::play(sounds::kPlay, isSound);
    }
}

void HelloWorld::goMenu(engine::Ref*) {
    if (pushScreen(MenuLayer::create(), TransitionScene::Kind::Fade)) click();
}

// Menu, the sound pair and Help stay where they are, and nothing is
// disabled: the panel is transparent around its picture.
void HelloWorld::goOption(engine::Ref*) {
    title::slideColumnOut(column(), screenSize);
    optionsPanel->runAction(engine::MoveTo::create(title::kPanelSeconds, engine::Vec2(0, 0)));
    click();
}

void HelloWorld::goOptionEnd(engine::Ref*) {
    title::slideColumnHome(column(), screenSize);
    optionsPanel->runAction(engine::MoveTo::create(title::kPanelSeconds, engine::Vec2(screenSize.width, 0)));
    click();
}

// The panel stays open after a choice; `levelSet` keeps what was read.
void HelloWorld::goBeginer(engine::Ref*) {
    // kBeginner here is the level-set choice; the block table of the same name in
    // levelsets/beginner.cpp is local to that file.
    title::chooseLevelSet(setButtons(), kBeginner);
    click();
}

void HelloWorld::goExpert(engine::Ref*) {
    title::chooseLevelSet(setButtons(), kExpert);
    click();
}

void HelloWorld::goMaster(engine::Ref*) {
    title::chooseLevelSet(setButtons(), kMaster);
    click();
}

// The click comes after the switch, so it is heard only when the sound has
// just been switched on.
void HelloWorld::goSound(engine::Ref*) {
    // Both sound buttons arrive here and the sender is ignored; the helper works out the new
    // state, and isSound must take it before the click.
    isSound = title::toggleSound(soundButtons(), soundOff);
    click();
}

void HelloWorld::goHelp(engine::Ref*) {
    helpPanel->runAction(engine::MoveTo::create(title::kPanelSeconds, engine::Vec2(0, 0)));
    click();
}

void HelloWorld::goSHelp(engine::Ref*) {
    helpPanel->runAction(engine::MoveTo::create(title::kPanelSeconds, engine::Vec2(0, screenSize.height)));
    click();
}

void HelloWorld::goGames(engine::Ref*) {
    title::openStorePage();
    click();
}

// A title of the other design that cannot be built leaves this one in play,
// with its sheet and the stored design.
void HelloWorld::goTheme(engine::Ref*) {
    // The other title is passed as a function that builds it, not as a finished node, so
    // swapDesign controls when it is built relative to its own steps.
    engine::Node* other = title::swapDesign(title::kToNewDesign, [] { return HelloWorldN::create(); });
    if (replaceWithScreen(other, Below::Released)) click();
}

void HelloWorld::onKeyReleased(engine::KeyCode key, engine::Event*) { title::endOnBackKey(key); }

}  // namespace game
