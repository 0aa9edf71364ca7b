/*
 * Shows a web page inside the game and hands the links followed from it to the system browser. A
 * stored flag, `kWebUrl`, tells the first page from later ones: `init` clears it, the first
 * finished load sets it, and both load handlers choose their action by it. Closing builds a title
 * screen of the stored design and replaces this screen with it.
 */
#include "screens/more_scene.h"

#include <cctype>

#include "common/links.h"
#include "common/pictures.h"
#include "common/settings_keys.h"
#include "common/sounds.h"
#include "engine/actions.h"
#include "common/navigation.h"
#include "engine/director.h"
#include "engine/platform.h"
#include "engine/settings_store.h"
#include "engine/sprite.h"
#include "screens/safe_nodes.h"
#include "screens/title_screens.h"

namespace game {

namespace {

// Only addresses of the web itself go to the system browser or into the
// view; other schemes (javascript:, file:, intent:, app links) could reach
// into the device and are refused. Schemes are case-insensitive.
bool isWebAddress(const std::string& url) {
    const auto colon = url.find(':');
    if (colon == std::string::npos) return false;
    std::string scheme = url.substr(0, colon);
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme == "http" || scheme == "https";
}

// The scheme is tested first, so a refused address reaches neither the browser nor the view. While
// the flag is false the page loads in the view alone. Later the browser opens it too, and the
// answer is still true: the view loads it as well, and `didFinishLoading` then steps back.
bool shouldStartLoading(const std::string& url) {
    if (!isWebAddress(url)) return false;
    if (engine::SettingsStore::getInstance()->getBoolForKey(keys::kWebUrl)) {
        engine::Platform::get().device().openURL(url);
    }
    return true;
}

// After the first page every finished load was a page the player followed,
// which the browser has already shown: the view returns to the first page.
void didFinishLoading(engine::WebView* view) {
    auto* store = engine::SettingsStore::getInstance();
    if (store->getBoolForKey(keys::kWebUrl)) {
        view->goBack();
    } else {
        // The first page has arrived, so from here on each load counts as a followed link.
        store->setBoolForKey(keys::kWebUrl, true);
    }
    store->flush();
    view->setVisible(true);
}

}  // namespace

MoreScene* MoreScene::create() { return engine::createObject<MoreScene>(); }

engine::Scene* MoreScene::createScene() { return engine::Scene::createWithChild(create()); }

const char* MoreScene::pageAddress() {
    return isRussian(*engine::SettingsStore::getInstance()) ? links::kMoreGamesPageRussian : links::kMoreGamesPage;
}

bool MoreScene::init() {
    if (!LayerColor::init()) return false;
    auto* store = engine::SettingsStore::getInstance();
    soundOff = store->getIntegerForKey(keys::kSound);
    screenSize = engine::Director::getInstance()->getWinSize();
    const double w = screenSize.width;
    const double h = screenSize.height;

    addChild(engine::LayerColor::create(engine::Color4B(168, 210, 217, 255)), 0);
    // Cleared before `loadURL` because the flag outlives the screen in the store: a true left from
    // an earlier visit would send the first page to the browser.
    store->setBoolForKey(keys::kWebUrl, false);
    store->flush();

    // The pressed look is a second sprite of the same picture, so the grey tint leaves the normal
    // one unchanged.
    engine::Sprite* pressed = engine::Sprite::create("bclose.png");
    if (pressed) pressed->setColor(engine::Color3B(166, 166, 166));
    itemClose = engine::MenuItemSprite::create(engine::Sprite::create("bclose.png"), pressed,
                                               [this](engine::Ref* s) { goClose(s); });
    engine::Menu* menu = engine::Menu::create(itemClose);
    nodes::place(menu, 0, 0);
    addChild(menu, 2);
    const double closeHeight = nodes::sizeOf(itemClose).height;
    nodes::place(itemClose, w - closeHeight / 1.5, h - closeHeight / 1.5);

    engine::Sprite* logo = engine::Sprite::create("logo_web.png");
    nodes::place(logo, nodes::sizeOf(logo).width / 1.7, nodes::yOf(itemClose));
    addChild(logo, 3);

    pageView = engine::WebView::create();
    // Both the height and the y come from the close button, leaving room for the top row: for h =
    // 960 and a button of 60 the height is 882 and y is 430.
    pageView->setContentSize(engine::Size(screenSize.width, static_cast<float>(h - 1.3 * closeHeight)));
    nodes::place(pageView, w / 2, h / 2 - closeHeight / 1.2);
    pageView->loadURL(pageAddress());
    pageView->setScalesPageToFit(true);
    pageView->setOnShouldStartLoading([](engine::WebView*, const std::string& url) { return shouldStartLoading(url); });
    pageView->setOnDidFinishLoading([](engine::WebView* view, const std::string&) { didFinishLoading(view); });
    pageView->setOnDidFailLoading([](engine::WebView*, const std::string&) {});
    addChild(pageView, 1);
    // Stays hidden until `didFinishLoading` shows it.
    pageView->setVisible(false);

    engine::Sprite* spinner = engine::Sprite::create("spiner.png");
    nodes::place(spinner, w / 2, h / 2);
    addChild(spinner, 3);
    if (spinner) {
        // Two half turns of 0.8 s each, repeated: one full turn takes 1.6 s.
        spinner->runAction(engine::RepeatForever::create(
            engine::Sequence::create({engine::RotateBy::create(0.8f, 180), engine::RotateBy::create(0.8f, 180)})));
    }
    return true;
}

// Only a stored 1 leads to the new title; any other value gives the classic one. The casts give
// both branches of the conditional one common type.
void MoreScene::goClose(engine::Ref*) {
    const bool newDesign = engine::SettingsStore::getInstance()->getIntegerForKey(keys::kIsNewDesign) == 1;
    engine::Node* title = newDesign ? static_cast<engine::Node*>(HelloWorldN::create())
                                    : static_cast<engine::Node*>(HelloWorld::create());
    replaceWithScreen(title, Below::Released);
    sounds::play(sounds::kClick, true);
}

// Pass the name without its extension: "click" plays "click.ogg". The sound setting is the copy
// taken in `init`, so a later change in the store is not seen here.
void MoreScene::soundPlay(const std::string& name) { sounds::play((name + ".ogg").c_str(), soundOff == 0); }

}  // namespace game
