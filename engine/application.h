#pragma once

#include <string>

#include "engine/platform.h"

namespace engine {

// The game's application object derives from this; the engine drives its
// life cycle. One exists at a time.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* getInstance();

    virtual void initGLContextAttrs() {}
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    LanguageType getCurrentLanguage() const;
    bool openURL(const std::string& url);
};

}  // namespace engine
