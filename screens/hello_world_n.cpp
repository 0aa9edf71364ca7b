/*
 * Builds the title screen and moves its parts in and out of the window. init() reads the stored
 * choices, creates the nodes and then places them, since the positions are computed from the sizes
 * of the buttons and the place of the logo. After that the button handlers take over. Option and
 * Help slide the main column out and something else in, and lock the bottom row until a set is
 * chosen or the help picture is touched. The handlers that lead elsewhere build the next screen
 * and pass it to the shared navigation helpers.
 */
#include "screens/hello_world_n.h"

#include "app/ad_bridge.h"
#include "board/levels.h"
#include "common/level_sets.h"
#include "common/navigation.h"
#include "common/pictures.h"
#include "common/settings_keys.h"
#include "common/sounds.h"
#include "common/theme_colours.h"
#include "engine/actions.h"
#include "engine/settings_store.h"
#include "screens/hello_world.h"
#include "screens/menu_layers.h"

namespace game {

using engine::TransitionScene;

HelloWorldN* HelloWorldN::create() { return engine::createObject<HelloWorldN>(); }

engine::Scene* HelloWorldN::createScene() { return engine::Scene::createWithChild(create()); }

bool HelloWorldN::init() {
    if (!LayerColor::init()) return false;
    screenSize = engine::Director::getInstance()->getWinSize();
    const title::StoredChoices stored = title::readStoredChoices();
    levelSet = stored.levelSet;
    soundOff = stored.soundOff;
    // Kept in a member because goNight() flips it later; here it picks the background colour.
    nightMode = engine::SettingsStore::getInstance()->getIntegerForKey(keys::kTheme);

    auto* background = engine::LayerColor::create(themeBackground(nightMode), screenSize.width, screenSize.height);
    if (background == nullptr) return false;
    addChild(background, 0);
    if (!title::addBannerAndLogo(this, screenSize, banner, logo)) return false;

    const bool russian = isRussian(*engine::SettingsStore::getInstance());
    helpPicture = engine::Sprite::create(localizedPicture("hello_help.png", russian));
    if (helpPicture == nullptr) return false;
    // Parked wholly below the window.
    helpPicture->setPosition(screenSize.width / 2, -helpPicture->getContentSize().height);
    // Layer 7 puts the help above the menu at layer 2, so the open picture covers the buttons it
    // overlaps.
    addChild(helpPicture, 7);

    // The steps below reach through the button pointers without checking them, so a failure has to
    // end the build here.
    if (!createButtons(russian)) return false;
    title::showLevelSet(setButtons(), levelSet);
    isSound = title::showSound(soundButtons(), soundOff);
    engine::Menu* menu = engine::Menu::create(itemPlay, itemOption, itemBeginnerSel, itemBeginner, itemExpertSel,
                                              itemExpert, itemMasterSel, itemMaster, itemMenu, itemLook, itemStore,
                                              itemSound, itemSoundOff, itemHelp, itemNight);
    if (menu == nullptr) return false;
    // With the menu at the origin, the positions of its buttons are screen coordinates, which
    // placeButtons() and the slides rely on.
    menu->setPosition(0, 0);
    placeButtons();
    addChild(menu, 2);

    title::preloadEffects();
    title::listenForKeys(this, [this](engine::KeyCode key, engine::Event* event) { onKeyReleased(key, event); });
    listenForTouches();
    setVisibleAdmobJNI(false);
    return true;
}

// Fills the button members from a table: each row names the member, its pictures and the handler
// to bind. The table holds pointers to members, not objects, so one static copy serves each screen
// built, and the screen itself is passed in at the call. A new button needs a row here, a place in
// placeButtons() and an entry in the menu that init() creates. The two sound rows swap pictures:
// pressing one button shows the picture of the other, the state that the tap leads to.
bool HelloWorldN::createButtons(bool russian) {
    using Entry = title::ButtonEntry<HelloWorldN>;
    // Apart from the sound pair, every button shows its normal picture
    // while pressed; none has a disabled picture.
    static const Entry kButtons[] = {
        {&HelloWorldN::itemPlay, "helo_play.png", nullptr, true, &HelloWorldN::goPlay},
        {&HelloWorldN::itemOption, "helo_option.png", nullptr, true, &HelloWorldN::goOption},
        {&HelloWorldN::itemBeginnerSel, "menu_beginner_sel.png", nullptr, true, &HelloWorldN::goBeginer},
        {&HelloWorldN::itemBeginner, "menu_beginner.png", nullptr, true, &HelloWorldN::goBeginer},
        {&HelloWorldN::itemExpertSel, "menu_expert_sel.png", nullptr, true, &HelloWorldN::goExpert},
        {&HelloWorldN::itemExpert, "menu_expert.png", nullptr, true, &HelloWorldN::goExpert},
        {&HelloWorldN::itemMasterSel, "menu_master_sel.png", nullptr, true, &HelloWorldN::goMaster},
        {&HelloWorldN::itemMaster, "menu_master.png", nullptr, true, &HelloWorldN::goMaster},
        {&HelloWorldN::itemStore, "helo_store.png", nullptr, true, &HelloWorldN::goGames},
        {&HelloWorldN::itemLook, "helo_look.png", nullptr, false, &HelloWorldN::goTheme},
        {&HelloWorldN::itemMenu, "helo_menu.png", nullptr, false, &HelloWorldN::goMenu},
        {&HelloWorldN::itemSound, "butt_sound.png", "butt_sound_no.png", false, &HelloWorldN::goSound},
        {&HelloWorldN::itemSoundOff, "butt_sound_no.png", "butt_sound.png", false, &HelloWorldN::goSound},
        {&HelloWorldN::itemHelp, "butt_help.png", nullptr, false, &HelloWorldN::goHelp},
        {&HelloWorldN::itemNight, "butt_night.png", nullptr, false, &HelloWorldN::goNight},
    };
    return title::createButtons(this, kButtons, russian);
}

// The set buttons wait just outside the window at the heights they keep in
// the middle column. The bottom row stands on the hidden logo: Menu, Help,
// Night in the middle, and the sound pair near the right edge.
void HelloWorldN::placeButtons() {
    const float w = screenSize.width;
    const float midY = screenSize.height / 2;
    title::placeColumn(column(), screenSize);

    // One and a half button heights above and below the middle leave half a height between
    // neighbours of equal size. With midY 240 and buttons 40 high, the rows stand at 300, 240 and
    // 180.
    const float beginnerY = static_cast<float>(midY + 1.5 * itemBeginnerSel->getContentSize().height);
    // Beginner and Master wait on the left and Expert on the right, so they come in from opposite
    // sides. In a window 320 wide, buttons 100 wide wait at -100 and 420. goOptionEnd() computes
    // the same places again, so change both together.
    itemBeginnerSel->setPosition(-itemBeginnerSel->getContentSize().width, beginnerY);
    // Both buttons of a pair share one position, so swapping which of them is shown does not move
    // anything on the screen.
    itemBeginner->setPosition(itemBeginnerSel->getPosition());
    itemExpertSel->setPosition(w + itemExpertSel->getContentSize().width, midY);
    itemExpert->setPosition(itemExpertSel->getPosition());
    const float masterY = static_cast<float>(midY - 1.5 * itemMasterSel->getContentSize().height);
    itemMasterSel->setPosition(-itemMasterSel->getContentSize().width, masterY);
    itemMaster->setPosition(itemMasterSel->getPosition());

    // Needs the logo to be placed already, which addBannerAndLogo() does earlier in init().
    const float rowY = logo->getPositionY() + itemNight->getContentSize().height;
    itemNight->setPosition(w / 2, rowY);
    itemMenu->setPosition(title::times(1.5, itemMenu->getContentSize().width), rowY);
    itemSound->setPosition(static_cast<float>(w - 1.5 * itemSound->getContentSize().width), rowY);
    itemSoundOff->setPosition(itemSound->getPosition());
    itemHelp->setPosition(title::times(2.8, itemHelp->getContentSize().width), rowY);
}

void HelloWorldN::listenForTouches() {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // Together with the true that onTouchBegan() returns, this keeps a claimed touch from reaching
    // anything behind the screen.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return onTouchBegan(touch, event);
    };
    engine::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);
}

// Locks or frees the row as a whole. Both sound buttons are in the list because either may be the
// one on show.
void HelloWorldN::setBottomRowEnabled(bool enabled) {
    for (engine::MenuItem* item : {itemMenu, itemSound, itemSoundOff, itemHelp, itemNight}) {
        item->setEnabled(enabled);
    }
}

void HelloWorldN::goPlay(engine::Ref*) {
    // The sound follows a successful push only, so a screen that could not be built leaves the
    // title in play and silent.
    if (pushScreen(LevelsN::create(), TransitionScene::Kind::Fade, Below::Released)) {
        sounds::play(sounds::kPlay, isSound);
    }
}

void HelloWorldN::goMenu(engine::Ref*) {
    if (pushScreen(MenuLayerN::create(), TransitionScene::Kind::Fade)) click();
}

void HelloWorldN::goOption(engine::Ref*) {
    title::slideColumnOut(column(), screenSize);
    // Both buttons of each pair travel, the hidden one too, so that a choice can swap them in
    // place.
    for (engine::MenuItem* item :
         {itemBeginnerSel, itemBeginner, itemExpertSel, itemExpert, itemMasterSel, itemMaster}) {
        title::slideToX(item, screenSize.width / 2, title::kSlideSeconds);
    }
    // Without the lock, Help could be opened over the set choice. Choosing a set, even the one
    // already selected, ends it, since both buttons of a pair call the same handler.
    setBottomRowEnabled(false);
    click();
}

// Each pair goes home by its selected button's width.
void HelloWorldN::goOptionEnd(engine::Ref*) {
    title::slideColumnHome(column(), screenSize);
    const float w = screenSize.width;
    // The y coordinates are not listed because the slides change x alone.
    const struct {
        engine::MenuItem* selected;
        engine::MenuItem* plain;
        float x;
    } homes[] = {{itemBeginnerSel, itemBeginner, -itemBeginnerSel->getContentSize().width},
                 {itemExpertSel, itemExpert, w + itemExpertSel->getContentSize().width},
                 {itemMasterSel, itemMaster, -itemMasterSel->getContentSize().width}};
    for (const auto& home : homes) {
        title::slideToX(home.selected, home.x, title::kSlideSeconds);
        title::slideToX(home.plain, home.x, title::kSlideSeconds);
    }
    setBottomRowEnabled(true);
    click();
}

// A choice closes the set choice at once, which clicks too: two clicks.
void HelloWorldN::goBeginer(engine::Ref* sender) {
    // The choice is made before the slide home starts, so the buttons already show the new
    // selection as they leave.
    title::chooseLevelSet(setButtons(), kBeginner);
    goOptionEnd(sender);
    click();
}

void HelloWorldN::goExpert(engine::Ref* sender) {
    title::chooseLevelSet(setButtons(), kExpert);
    goOptionEnd(sender);
    click();
}

void HelloWorldN::goMaster(engine::Ref* sender) {
    title::chooseLevelSet(setButtons(), kMaster);
    goOptionEnd(sender);
    click();
}

// Silent in either direction.
void HelloWorldN::goSound(engine::Ref*) { isSound = title::toggleSound(soundButtons(), soundOff); }

void HelloWorldN::goHelp(engine::Ref*) {
    title::slideColumnOut(column(), screenSize);
    helpPicture->runAction(
        engine::MoveTo::create(title::kPanelSeconds, engine::Vec2(screenSize.width / 2, screenSize.height / 2)));
    // Buttons get a touch before the screen does, even under the help picture. An enabled one
    // there would take the touch that should close the help.
    setBottomRowEnabled(false);
    click();
}

void HelloWorldN::closeHelp() {
    title::slideColumnHome(column(), screenSize);
    // Returns the picture to the place init() gave it, where its bounding box is out of reach of
    // touches again.
    helpPicture->runAction(engine::MoveTo::create(
        title::kPanelSeconds, engine::Vec2(screenSize.width / 2, -helpPicture->getContentSize().height)));
    setBottomRowEnabled(true);
    click();
}

void HelloWorldN::goGames(engine::Ref*) {
    title::openStorePage();
    click();
}

// A title of the other design that cannot be built leaves this one in play,
// with its sheet and the stored design.
void HelloWorldN::goTheme(engine::Ref*) {
    // The other screen is passed as a function rather than an object, so swapDesign() decides when
    // it is built.
    engine::Node* other = title::swapDesign(title::kToClassicDesign, [] { return HelloWorld::create(); });
    if (replaceWithScreen(other, Below::Released)) click();
}

// The rebuilt screen reads "Theme" again and shows the other colour.
void HelloWorldN::goNight(engine::Ref*) {
    // Any value other than 0 counts as night, so a stored 5 turns into 0, not 1.
    nightMode = nightMode == 0 ? 1 : 0;
    auto* store = engine::SettingsStore::getInstance();
    // Has to come before create() below, because init() of the new screen reads this key.
    store->setIntegerForKey(keys::kTheme, nightMode);
    store->flush();
    replaceWithScreen(HelloWorldN::create(), Below::Released);
}

// While the help is closed the picture lies wholly below the window, so no
// touch can reach it.
bool HelloWorldN::onTouchBegan(engine::Touch* touch, engine::Event*) {
    // The bounding box is given in the coordinates of the picture's parent, which is this screen,
    // so the touch is converted to the same space before the test.
    if (helpPicture->getBoundingBox().containsPoint(convertToNodeSpace(touch->getLocation()))) closeHelp();
    return true;
}

void HelloWorldN::onKeyReleased(engine::KeyCode key, engine::Event*) { title::endOnBackKey(key); }

}  // namespace game
