/*
 * Supplies, for two board designs, the factories and the title screen, fresh board and menu
 * transition that each overrides. The title screen bodies look alike but build different screens,
 * because TitleScreen is looked up in the class: HelloWorld for Levels, HelloWorldN for LevelsN.
 */
#include "board/levels.h"

#include "engine/director.h"
#include "screens/title_screens.h"

namespace game {

Levels* Levels::create() { return engine::createObject<Levels>(); }

engine::Scene* Levels::createScene() { return engine::Scene::createWithChild(create()); }

LevelsN* LevelsN::create() { return engine::createObject<LevelsN>(); }

engine::Scene* LevelsN::createScene() { return engine::Scene::createWithChild(create()); }

engine::Node* Levels::createTitleScreen() const { return TitleScreen::create(); }
engine::Node* Levels::createBoard() const { return Levels::create(); }
engine::TransitionScene::Kind Levels::menuTransition() const { return engine::TransitionScene::Kind::MoveInT; }

engine::Node* LevelsN::createTitleScreen() const { return TitleScreen::create(); }
engine::Node* LevelsN::createBoard() const { return LevelsN::create(); }
engine::TransitionScene::Kind LevelsN::menuTransition() const { return engine::TransitionScene::Kind::Fade; }

}  // namespace game
