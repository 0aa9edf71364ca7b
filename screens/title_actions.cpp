/*
 * Carries out what the title screens' buttons do: choosing a level set, switching the sound,
 * swapping the design and sliding the button column. The functions keep no state of their own;
 * they work on the nodes and values passed in and on the settings store. Choices are shown on the
 * buttons first, then written and flushed, so they last beyond the screen.
 */
#include "screens/title_actions.h"

#include "common/links.h"
#include "common/settings_keys.h"
#include "common/sounds.h"
#include "engine/actions.h"
#include "engine/platform.h"
#include "engine/settings_store.h"
#include "engine/sprite.h"

namespace game::title {

StoredChoices readStoredChoices() {
    const auto* store = engine::SettingsStore::getInstance();
    return StoredChoices{store->getIntegerForKey(keys::kStatus), store->getIntegerForKey(keys::kSound)};
}

// Of each pair exactly one button is visible, as both stand at one place. For `levelSet` 1 the
// loop shows expertSel, beginner and master. All six pointers must be set, since they are used
// without a test.
void showLevelSet(const SetButtons& buttons, int levelSet) {
    const struct {
        engine::Node* selected;
        engine::Node* plain;
    } pairs[] = {{buttons.beginnerSel, buttons.beginner},
                 {buttons.expertSel, buttons.expert},
                 {buttons.masterSel, buttons.master}};
    for (int set = 0; set < 3; ++set) {
        pairs[set].selected->setVisible(set == levelSet);
        pairs[set].plain->setVisible(set != levelSet);
    }
}

void chooseLevelSet(const SetButtons& buttons, int levelSet) {
    showLevelSet(buttons, levelSet);
    auto* store = engine::SettingsStore::getInstance();
    store->setIntegerForKey(keys::kStatus, levelSet);
    store->flush();
}

bool showSound(const SoundButtons& buttons, int soundOff) {
    const bool isSound = soundOff == 0;
    buttons.on->setVisible(isSound);
    buttons.off->setVisible(!isSound);
    return isSound;
}

bool toggleSound(const SoundButtons& buttons, int& soundOff) {
    // Any non-zero value counts as off and becomes 0, so a stored 5 turns to 0 and the next press
    // gives 1. The caller's variable is changed in place and stays equal to the stored value.
    soundOff = soundOff != 0 ? 0 : 1;
    const bool isSound = showSound(buttons, soundOff);
    auto* store = engine::SettingsStore::getInstance();
    store->setIntegerForKey(keys::kSound, soundOff);
    store->flush();
    return isSound;
}

engine::Node* swapDesign(const DesignSwitch& change, const std::function<engine::Node*()>& buildOther) {
    auto* store = engine::SettingsStore::getInstance();
    // On a mismatch the title is still built, but the sheets and the key stay as they are.
    if (store->getIntegerForKey(keys::kIsNewDesign) != change.actsOn) return buildOther();
    auto* frames = engine::SpriteFrameCache::getInstance();
    frames->removeSpriteFramesFromFile(change.unloadSheet);
    frames->addSpriteFramesWithFile(change.loadSheet);
    engine::Node* other = buildOther();
    // Undoes the two sheet steps above; the key has not been written yet, so nothing else needs
    // restoring.
    if (other == nullptr) {
        frames->removeSpriteFramesFromFile(change.loadSheet);
        frames->addSpriteFramesWithFile(change.unloadSheet);
        return nullptr;
    }
    store->setIntegerForKey(keys::kIsNewDesign, change.stores);
    store->flush();
    return other;
}

void openStorePage() { engine::Platform::get().device().openURL(links::kStorePage); }

void preloadEffects() {
    auto* audio = engine::AudioPlayer::getInstance();
    for (const char* effect : {sounds::kClick, sounds::kPlay, sounds::kDelete, sounds::kGameEnd, sounds::kBlock}) {
        audio->preloadEffect(effect);
    }
}

void listenForKeys(engine::Node* screen, std::function<void(engine::KeyCode, engine::Event*)> onReleased) {
    auto* listener = engine::EventListenerKeyboard::create();
    // Presses are ignored on purpose of the callback below: the screen acts when a key is let go.
    listener->onKeyPressed = [](engine::KeyCode, engine::Event*) {};
    listener->onKeyReleased = std::move(onReleased);
    engine::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, screen);
}

void endOnBackKey(engine::KeyCode key) {
    if (key == engine::KeyCode::Back) engine::Director::getInstance()->end();
}

// The y is read once, when the slide starts, and becomes part of the target.
void slideToX(engine::Node* node, float x, float seconds) {
    node->runAction(engine::MoveTo::create(seconds, engine::Vec2(x, node->getPositionY())));
}

// In a window 640 wide, buttons 200 wide go to x = -200 on the left and x = 840 on the right.
void slideColumnOut(const Column& column, const engine::Size& window) {
    for (engine::Node* left : {column.play, column.option}) {
        slideToX(left, -left->getContentSize().width, kSlideSeconds);
    }
    for (engine::Node* right : {column.store, column.look}) {
        slideToX(right, window.width + right->getContentSize().width, kSlideSeconds);
    }
}

// The target is absolute, half the window width, so the items come home from wherever they are,
// even from a slide cut short.
void slideColumnHome(const Column& column, const engine::Size& window) {
    for (engine::Node* item : {column.play, column.option, column.store, column.look}) {
        slideToX(item, window.width / 2, kSlideSeconds);
    }
}

void TitleParts::click() const { sounds::play(sounds::kClick, isSound); }

}  // namespace game::title
