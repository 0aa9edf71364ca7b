// The board's buttons, its two panels and the ways off the board. Every way
// off pushes a new screen; the board is never shown again after it.
#include <initializer_list>
#include <string>

#include "board/board_rules.h"
#include "common/navigation.h"
#include "common/level_sets.h"
#include "common/sounds.h"
#include "engine/actions.h"
#include "engine/director.h"
#include "engine/menu.h"
#include "engine/settings_store.h"

namespace game {

namespace {

constexpr float kPanelSeconds = 0.4f;

}  // namespace

void BoardRules::stopMovesAndClock() {
    // The panels are left alone: the end panel's leaving move opens the
    // next screen.
    for (const auto& child : boardNode().getChildren()) {
        if (child.get() != endPanel && child.get() != resetPanel) child->stopAllActions();
    }
    boardNode().unscheduleAllCallbacks();
}

bool BoardRules::openScreen(engine::Node* screen, engine::TransitionScene::Kind transition) {
    // Without a screen to go to the board plays on; the push reports it.
    if (screen != nullptr) {
        stopMovesAndClock();
        leaving = true;
    }
    return pushScreen(screen, transition, Below::Released);
}

void BoardRules::goReset(engine::Ref* /*sender*/) {
    if (endShown || leaving) return;
    if (resetPanel != nullptr) resetPanel->runAction(engine::MoveTo::create(kPanelSeconds, engine::Vec2(0, 0)));
    sounds::play(sounds::kClick, isSound);
}

void BoardRules::goResetNo(engine::Ref* /*sender*/) {
    if (endShown || leaving) return;
    if (resetPanel != nullptr) {
        resetPanel->runAction(engine::MoveTo::create(kPanelSeconds, engine::Vec2(screenSize.width, 0)));
    }
    sounds::play(sounds::kClick, isSound);
}

// Guarded like the other board buttons: with the end panel up the level end
// may already have moved the set on, and a restart would clear a level that
// was never played.
void BoardRules::goResetYes(engine::Ref* /*sender*/) {
    if (endShown || leaving) return;
    // Stopped before the writes, so that no save of a move still running
    // can bring the level back.
    stopMovesAndClock();
    if (const LevelSetInfo* set = levelSetInfo(levelSet)) {
        emptySavedBoard(*set);
        const int levels[] = {begLevel, expLevel, masLevel};
        const LevelKeys keys = levelKeys(*set, levels[set->id]);
        engine::SettingsStore& store = *engine::SettingsStore::getInstance();
        for (const std::string* key :
             {&keys.secUnits, &keys.secTens, &keys.minUnits, &keys.minTens, &keys.score, &keys.finished}) {
            store.setIntegerForKey(*key, 0);
        }
        store.flush();
    }
    if (openScreen(createBoard(), engine::TransitionScene::Kind::FlipX)) sounds::play(sounds::kPlay, isSound);
}

void BoardRules::goMenu(engine::Ref* /*sender*/) {
    if (endShown || leaving) return;
    if (openScreen(createTitleScreen(), menuTransition())) sounds::play(sounds::kClick, isSound);
}

void BoardRules::goLoad(engine::Ref* /*sender*/) {
    if (endShown || leaving) return;
    if (openScreen(createBoard(), engine::TransitionScene::Kind::FlipX)) sounds::play(sounds::kPlay, isSound);
}

void BoardRules::goExit(engine::Ref* /*sender*/) {
    // No end-panel guard: this is the end panel's own item. A second press
    // while the panel leaves does nothing.
    if (exitStarted || leaving) return;
    exitStarted = true;
    stopMovesAndClock();
    leaving = true;
    if (endPanel == nullptr) {
        scrolEnd(nullptr);
        return;
    }
    endPanel->runAction(engine::Sequence::create({
        engine::MoveTo::create(kPanelSeconds, engine::Vec2(0, screenSize.height)),
        engine::CallFuncN::create([this](engine::Node* panel) { scrolEnd(panel); }),
    }));
}

void BoardRules::scrolEnd(engine::Node* /*sender*/) {
    // The won level's set: after a set's last level `levelSet` already
    // names the next set, whose level in progress stays.
    if (const LevelSetInfo* won = levelSetInfo(playedSet)) emptySavedBoard(*won);
    const LevelSetInfo* master = levelSetInfo(kMaster);
    if (levelSet == kMaster && masLevel == master->levelCount) {
        if (openScreen(createTitleScreen(), engine::TransitionScene::Kind::MoveInL)) {
            sounds::play(sounds::kClick, isSound);
        }
    } else if (openScreen(createBoard(), engine::TransitionScene::Kind::MoveInR)) {
        sounds::play(sounds::kPlay, isSound);
    }
}

}  // namespace game
