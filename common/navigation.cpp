/*
 * Wraps a screen node in a scene of its own and hands that to the director, either pushed with a
 * transition or replacing the running scene. Both routes first test the screen for null, and a
 * missing one goes to a single shared hook instead of the director.
 */
#include "common/navigation.h"

#include <utility>

namespace game {

namespace {

// The hook lives inside the function, so it is constructed on first use, whichever caller comes
// first.
ScreenNotBuiltHook& notBuiltHook() {
    static ScreenNotBuiltHook hook;
    return hook;
}

// False when there is no screen, which the hook hears of.
bool isBuilt(const engine::Node* screen) {
    if (screen != nullptr) return true;
    // An unset hook is empty, and calling an empty std::function would throw.
    if (notBuiltHook()) notBuiltHook()();
    return false;
}

engine::Scene* sceneForScreen(engine::Node* screen, Below below) {
    engine::Scene* scene = engine::Scene::createWithChild(screen);
    if (scene != nullptr) scene->setReleasesScenesBelow(below == Below::Released);
    return scene;
}

}  // namespace

void setScreenNotBuiltHook(ScreenNotBuiltHook hook) { notBuiltHook() = std::move(hook); }

bool pushScreen(engine::Node* screen, engine::TransitionScene::Kind kind, Below below) {
    if (!isBuilt(screen)) return false;
    engine::Director::getInstance()->pushScene(
        engine::TransitionScene::create(kind, kScreenTransitionSeconds, sceneForScreen(screen, below)));
    return true;
}

bool replaceWithScreen(engine::Node* screen, Below below) {
    if (!isBuilt(screen)) return false;
    engine::Director::getInstance()->replaceScene(sceneForScreen(screen, below));
    return true;
}

}  // namespace game
