#include "common/navigation.h"

namespace game {

namespace {

engine::Scene* sceneForScreen(engine::Node* screen, Below below) {
    engine::Scene* scene = engine::Scene::createWithChild(screen);
    if (scene != nullptr) scene->setReleasesScenesBelow(below == Below::Released);
    return scene;
}

}  // namespace

bool pushScreen(engine::Node* screen, engine::TransitionScene::Kind kind, Below below) {
    if (screen == nullptr) return false;
    engine::Director::getInstance()->pushScene(
        engine::TransitionScene::create(kind, kScreenTransitionSeconds, sceneForScreen(screen, below)));
    return true;
}

bool replaceWithScreen(engine::Node* screen, Below below) {
    if (screen == nullptr) return false;
    engine::Director::getInstance()->replaceScene(sceneForScreen(screen, below));
    return true;
}

}  // namespace game
