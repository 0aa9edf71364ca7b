#include "board/levels.h"

#include "app/ad_bridge.h"

namespace game {

Levels* Levels::create() { return engine::createObject<Levels>(); }

engine::Scene* Levels::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (Levels* board = create()) scene->addChild(board);
    return scene;
}

bool Levels::init() {
    if (!Layer::init()) return false;
    applyBoardAdRule();
    return true;
}

LevelsN* LevelsN::create() { return engine::createObject<LevelsN>(); }

engine::Scene* LevelsN::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (LevelsN* board = create()) scene->addChild(board);
    return scene;
}

bool LevelsN::init() {
    if (!LayerColor::init()) return false;
    applyBoardAdRule();
    return true;
}

}  // namespace game
