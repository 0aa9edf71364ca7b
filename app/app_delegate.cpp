#include "app/app_delegate.h"

#include "common/pictures.h"
#include "common/settings_keys.h"
#include "engine/director.h"
#include "engine/node.h"
#include "engine/platform.h"
#include "engine/sprite.h"
#include "screens/title_screens.h"

namespace game {

namespace {

std::unique_ptr<AppDelegate>& owner() {
    static std::unique_ptr<AppDelegate> app;
    return app;
}

// Portrait or landscape, the reference sizes are landscape: the design
// resolution is the design size with its sides exchanged.
const engine::Size kDesignSize(480, 320);
const engine::Size kSmallFrameSize(480, 320);
const engine::Size kMediumFrameSize(1024, 768);

}  // namespace

ResourceChoice chooseResources(const engine::Size& frame) {
    if (frame.height > kMediumFrameSize.height) {
        if (frame.width >= 1536) return {"ipadhd", {2048, 1536}, {2048, 1536}};
        return {"iphonehd", {1136, 640}, {568, 320}};
    }
    if (frame.height > kSmallFrameSize.height) return {"iphonehd", {960, 640}, {480, 320}};
    return {"iphone", {480, 320}, {480, 320}};
}

void AppDelegate::initGLContextAttrs() {
    engine::GLContextAttrs attrs;
    attrs.redBits = 8;
    attrs.greenBits = 8;
    attrs.blueBits = 8;
    attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    attrs.multisamplingCount = 0;
    engine::GLView::setGLContextAttrs(attrs);
}

bool AppDelegate::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    if (director->getOpenGLView() == nullptr) director->setOpenGLView(engine::GLView::create(kViewName));
    engine::GLView* view = director->getOpenGLView();
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0f / 60);
    view->setDesignResolutionSize(kDesignSize.height, kDesignSize.width, engine::ResolutionPolicy::FixedWidth);

    const ResourceChoice resources = chooseResources(view->getFrameSize());
    const std::vector<std::string> searchPaths{resources.folder, kSoundFolder};
    director->setContentScaleFactor(resources.contentScaleFactor());
    engine::FileUtils::getInstance()->setSearchPaths(searchPaths);

    auto* store = engine::SettingsStore::getInstance();
    const bool newDesign = store->getIntegerForKey(keys::kIsNewDesign) == 1;
    auto* frames = engine::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile(newDesign ? kButtonSheetNew : kButtonSheet);
    frames->addSpriteFramesWithFile(kBlockSheet);

    const bool russian = getCurrentLanguage() == engine::LanguageType::Russian;
    store->setStringForKey(keys::kLanguage, russian ? keys::kRussian : keys::kEnglish);
    store->setIntegerForKey(keys::kReklam, 0);
    store->flush();

    engine::Node* title = newDesign ? static_cast<engine::Node*>(HelloWorldN::create())
                                    : static_cast<engine::Node*>(HelloWorld::create());
    director->runWithScene(engine::Scene::createWithChild(title));
    return true;
}

void AppDelegate::applicationDidEnterBackground() { engine::Director::getInstance()->stopAnimation(); }

void AppDelegate::applicationWillEnterForeground() { engine::Director::getInstance()->startAnimation(); }

AppDelegate* appDelegate() { return owner().get(); }

void destroyAppDelegate() { owner().reset(); }

}  // namespace game

extern "C" void dravomel_app_init() {
    engine::Platform::get().log().print(engine::Log::Priority::Debug, "main", "dravomel_app_init");
    // Handing the new object to the owner destroys an older one.
    game::owner() = std::make_unique<game::AppDelegate>();
}
