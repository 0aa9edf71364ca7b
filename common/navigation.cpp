#include "common/navigation.h"

namespace game {

bool pushScreen(engine::Node* screen, engine::TransitionScene::Kind kind) {
    if (screen == nullptr) return false;
    engine::Director::getInstance()->pushScene(
        engine::TransitionScene::create(kind, kScreenTransitionSeconds, engine::Scene::createWithChild(screen)));
    return true;
}

bool replaceWithScreen(engine::Node* screen) {
    if (screen == nullptr) return false;
    engine::Director::getInstance()->replaceScene(engine::Scene::createWithChild(screen));
    return true;
}

}  // namespace game
