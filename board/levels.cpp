#include "board/levels.h"

#include "engine/director.h"
#include "screens/title_screens.h"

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

engine::Node* Levels::createTitleScreen() const { return TitleScreen::create(); }
engine::Node* Levels::createBoard() const { return Levels::create(); }
Levels::MakeTransition Levels::menuTransition() const { return &engine::TransitionMoveInT::create; }

engine::Node* LevelsN::createTitleScreen() const { return TitleScreen::create(); }
engine::Node* LevelsN::createBoard() const { return LevelsN::create(); }
LevelsN::MakeTransition LevelsN::menuTransition() const { return &engine::TransitionFade::create; }

}  // namespace game
