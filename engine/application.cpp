/*
 * Keeps the current application object reachable through one pointer, set on construction and
 * cleared on destruction, and passes language and URL requests to the platform's device.
 */
#include "engine/application.h"

namespace engine {

namespace {
Application* g_instance = nullptr;
}

Application::Application() { g_instance = this; }

Application::~Application() {
    if (g_instance == this) g_instance = nullptr;
}

Application* Application::getInstance() { return g_instance; }

LanguageType Application::getCurrentLanguage() const { return Platform::get().device().getCurrentLanguage(); }

bool Application::openURL(const std::string& url) { return Platform::get().device().openURL(url); }

}  // namespace engine
