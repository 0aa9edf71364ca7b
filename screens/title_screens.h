#pragma once

// The title screens of both designs, as the start-up and the boards open
// them: `HelloWorld::create()` and `HelloWorldN::create()`.
#include "screens/hello_world.h"
#include "screens/hello_world_n.h"
