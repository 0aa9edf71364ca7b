/*
 * Creates and owns the single application object and carries it through launch, background and
 * foreground. dravomel_app_init must run first, since appDelegate answers null until then; the GL
 * attributes follow, then applicationDidFinishLaunching. That last step picks a resource folder
 * from the frame size, loads the sprite sheets, rewrites the language and banner settings, and
 * runs the title scene of the stored design. Background and foreground only stop and restart the
 * director's animation.
 */
#include "app/app_delegate.h"

#include <iterator>
#include <limits>

#include "common/pictures.h"
#include "common/settings_keys.h"
#include "engine/director.h"
#include "engine/node.h"
#include "engine/platform.h"
#include "engine/sprite.h"
#include "screens/title_screens.h"

namespace game {

namespace {

// The static lives inside the function so that it is built at first use, whatever order other
// static objects are initialised in.
std::unique_ptr<AppDelegate>& owner() {
    static std::unique_ptr<AppDelegate> app;
    return app;
}

// Portrait or landscape, the reference sizes are landscape: the design
// resolution is the design size with its sides exchanged.
const engine::Size kDesignSize(480, 320);
const engine::Size kSmallFrameSize(480, 320);
const engine::Size kMediumFrameSize(1024, 768);

// The resource-folder table, walked in order; the first row whose frame rule
// holds wins. A row matches a frame (pixels) whose height is above
// `heightAbove` and whose width is at least `widthAtLeast`; `kAny` leaves that
// side unchecked.
constexpr float kAny = std::numeric_limits<float>::lowest();
struct ResourceRow {
    float heightAbove;
    float widthAtLeast;
    ResourceChoice choice;

    bool matches(const engine::Size& frame) const {
        return (heightAbove == kAny || frame.height > heightAbove) &&
               (widthAtLeast == kAny || frame.width >= widthAtLeast);
    }
};
// The rows run from strictest to loosest, so their order decides the choice. A 640x960 frame fails
// the first row on width (640 < 1536) and takes the second, scale 1136 / 568 = 2; a 1024x768 frame
// is not above 768 and takes the third, 960 / 480 = 2.
const ResourceRow kResourceTable[] = {
    {kMediumFrameSize.height, 1536, {"ipadhd", {2048, 1536}, {2048, 1536}}},
    {kMediumFrameSize.height, kAny, {"iphonehd", {1136, 640}, {568, 320}}},
    {kSmallFrameSize.height, kAny, {"iphonehd", {960, 640}, {480, 320}}},
    {kAny, kAny, {"iphone", {480, 320}, {480, 320}}},
};

}  // namespace

ResourceChoice chooseResources(const engine::Size& frame) {
    for (const ResourceRow& row : kResourceTable) {
        if (row.matches(frame)) return row.choice;
    }
    return kResourceTable[std::size(kResourceTable) - 1].choice;  // the last row matches every frame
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
    // A view that is already set is kept, and its frame size then decides the resource row below.
    if (director->getOpenGLView() == nullptr) director->setOpenGLView(engine::GLView::create(kViewName));
    engine::GLView* view = director->getOpenGLView();
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0f / 60);
    view->setDesignResolutionSize(kDesignSize.height, kDesignSize.width, engine::ResolutionPolicy::FixedWidth);

    const ResourceChoice resources = chooseResources(view->getFrameSize());
    const std::vector<std::string> searchPaths{resources.folder, kSoundFolder};
    director->setContentScaleFactor(resources.contentScaleFactor());
    // Set before the sprite sheets load, so that their files are looked up in the chosen folder.
    engine::FileUtils::getInstance()->setSearchPaths(searchPaths);

    auto* store = engine::SettingsStore::getInstance();
    const bool newDesign = store->getIntegerForKey(keys::kIsNewDesign) == 1;
    auto* frames = engine::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile(newDesign ? kButtonSheetNew : kButtonSheet);
    frames->addSpriteFramesWithFile(kBlockSheet);

    const bool russian = getCurrentLanguage() == engine::LanguageType::Russian;
    store->setStringForKey(keys::kLanguage, russian ? keys::kRussian : keys::kEnglish);
    // Starts the run's board count over: applyBoardAdRule turns this 0 into 1 at the first board
    // and asks for the banner from the second.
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
