#include "board/levels.h"

namespace game {

namespace {

template <class Board>
engine::Scene* sceneWith() {
    engine::Scene* scene = engine::Scene::create();
    if (Board* board = Board::create()) scene->addChild(board);
    return scene;
}

}  // namespace

Levels* Levels::create() { return engine::createObject<Levels>(); }

engine::Scene* Levels::createScene() { return sceneWith<Levels>(); }

LevelsN* LevelsN::create() { return engine::createObject<LevelsN>(); }

engine::Scene* LevelsN::createScene() { return sceneWith<LevelsN>(); }

}  // namespace game
