#pragma once

#include <memory>
#include <string>

#include "engine/application.h"
#include "engine/types.h"

// Called by the engine when it loads the library, before anything else.
extern "C" void dravomel_app_init();

namespace game {

// One row of the resource-folder table, chosen by the frame size in pixels.
struct ResourceChoice {
    const char* folder;
    engine::Size resourceSize;
    engine::Size referenceSize;
    float contentScaleFactor() const { return resourceSize.width / referenceSize.width; }
};
ResourceChoice chooseResources(const engine::Size& framePixels);

// The game's application object; it holds no state of its own.
class AppDelegate : public engine::Application {
public:
    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

// The single application object, held by the library; destroyed with it.
AppDelegate* appDelegate();
void destroyAppDelegate();

// The name of the GL view made when the engine has none.
inline constexpr const char* kViewName = "Dravomel";
// The folder of the sound effects, searched after the resolution folder.
inline constexpr const char* kSoundFolder = "Quorvalin";

}  // namespace game
