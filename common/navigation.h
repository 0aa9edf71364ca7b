#pragma once

#include <functional>

#include "engine/director.h"

namespace game {

// Every screen that opens another one does it in 0.3 s.
inline constexpr float kScreenTransitionSeconds = 0.3f;

// Whether a pop can still come back to what lies below a screen. Nothing pops
// a board or a title screen (its Back key ends the app), so once one of them
// has come in, the screens below it are released: long play stays small.
enum class Below { Kept, Released };

// Called when a screen to be shown could not be built (its creator handed
// back nothing). The game reports no failure itself: the program sets this
// to say so, with what the engine recorded as missing. Empty by default.
using ScreenNotBuiltHook = std::function<void()>;
void setScreenNotBuiltHook(ScreenNotBuiltHook hook);

// Pushes a new scene holding `screen` with a 0.3 s transition of `kind`. A
// screen that could not be built (nullptr) changes nothing but is reported
// to the hook; answers whether the push was requested.
bool pushScreen(engine::Node* screen, engine::TransitionScene::Kind kind, Below below = Below::Kept);
// Replaces the running scene with a new one holding `screen`, without a
// transition; nullptr changes nothing but is reported to the hook. Answers
// whether it was requested.
bool replaceWithScreen(engine::Node* screen, Below below = Below::Kept);

}  // namespace game
