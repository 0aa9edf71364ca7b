/*
 * Builds the two level-selection screens, one per design, out of steps inherited from a shared
 * template base. Each `init` reads the settings first, since every later place is worked out from
 * the window and block size they give. It then creates the top items, positions them, and derives
 * the page strip and the level grid from those positions. The tick starts last, when the nodes it
 * may touch exist. The two create overrides at the top of each half tie the shared actions to that
 * design's own board and screen.
 */
#include "screens/menu_layers.h"

#include "common/theme_colours.h"

#include "board/levels.h"
#include "common/pictures.h"
#include "common/settings_keys.h"
#include "engine/settings_store.h"
#include "screens/level_select_texts.h"
#include "screens/safe_nodes.h"

namespace game {

namespace {

bool russianLanguage() { return isRussian(*engine::SettingsStore::getInstance()); }

}  // namespace

// --- classic ---------------------------------------------------------------

MenuLayer* MenuLayer::create() { return engine::createObject<MenuLayer>(); }
engine::Scene* MenuLayer::createScene() { return engine::Scene::createWithChild(create()); }
// The shared actions reach a board only through this override, so the classic screen opens
// `Levels` and the new one `LevelsN` without testing the design at run time.
engine::Node* MenuLayer::createBoard() const { return Levels::create(); }
engine::Node* MenuLayer::createFreshScreen() const { return MenuLayer::create(); }

bool MenuLayer::init() {
    if (!Layer::init()) return false;
    readSettings();
    const double w = screenSize.width;
    const double h = screenSize.height;
    const double bs = blockSize;

    // The picture is stretched in height only: one 800 high in a window of 960 gets a vertical
    // scale of 1.2, while its width stays as drawn. The height test keeps the division away from
    // zero.
    background = engine::Sprite::create("bg_menu.jpg");
    if (background) {
        nodes::place(background, w / 2, h / 2);
        const float pictureHeight = background->getContentSize().height;
        if (pictureHeight > 0) background->setScaleY(static_cast<float>(h / pictureHeight));
    }
    addChild(background, 0, kBackgroundTag);
    header = engine::Sprite::createWithSpriteFrameName("header_level.png");
    nodes::place(header, w / 2, h - nodes::sizeOf(header).height / 2.0);
    addChild(header, 2, kHeaderTag);
    footer = engine::Sprite::createWithSpriteFrameName("footer.png");
    // Kept for the arrows and pages below, which all stand on top of the footer.
    const double footerHeight = nodes::sizeOf(footer).height;
    nodes::place(footer, w / 2, footerHeight / 2);
    addChild(footer, 2, kFooterTag);

    const bool russian = russianLanguage();
    addTopMenu(russian);
    const engine::Size back = nodes::sizeOf(itemBack);
    const engine::Size reset = nodes::sizeOf(itemReset);
    // The distance from the side is width minus height: an item of 100 by 60 sits at x = 40, and
    // the reset item mirrors this from the right edge.
    nodes::place(itemBack, back.width - back.height, nodes::yOf(header));
    nodes::place(itemReset, w - (reset.width - reset.height), nodes::yOf(header));
    nodes::place(itemLeft, bs / 1.5, footerHeight + nodes::sizeOf(itemLeft).height / 1.5);
    nodes::place(itemRight, w - bs / 1.5, footerHeight + nodes::sizeOf(itemRight).height / 1.5);

    addTotalLabel(russian, engine::Color3B::white());
    addPagesLayer(70);
    const float buttonHeight = levelButtonHeight();
    static const char* const kPictures[kPages] = {"list0.png", "lis1.png", "lis2.png", "lis3.png"};
    addPagePictures(kPictures, static_cast<float>(footerHeight + bs / 2));
    // Read from the placed arrow, so this must follow its placing. With a block size of 30 the
    // arrow is at 20 and the grid starts at 50.
    const float left = static_cast<float>(nodes::xOf(itemLeft) + bs);
    // Six row steps above the middle, a step being a button and a third of a block: for h = 960,
    // buttons of 60 and a block of 30 this gives 480 + 6 * 70 = 900.
    const float top = static_cast<float>(h / 2 + 6 * (buttonHeight + bs / 3));
    addLevelButtons(left, top);
    addResetPanel(russian ? "Сбросить уровни?" : kResetQuestion, russian);
    startTick();
    return true;
}

// --- new design -------------------------------------------------------------

MenuLayerN* MenuLayerN::create() { return engine::createObject<MenuLayerN>(); }
engine::Scene* MenuLayerN::createScene() { return engine::Scene::createWithChild(create()); }
engine::Node* MenuLayerN::createBoard() const { return LevelsN::create(); }
engine::Node* MenuLayerN::createFreshScreen() const { return MenuLayerN::create(); }

bool MenuLayerN::init() {
    // The screen itself stays transparent; the background is a child.
    if (!LayerColor::init()) return false;
    readSettings();
    // Read before the background and the total label, which both take their colour from it.
    nightMode = engine::SettingsStore::getInstance()->getIntegerForKey(keys::kTheme);
    const bool night = nightMode != 0;
    const double w = screenSize.width;
    const double h = screenSize.height;
    const double bs = blockSize;

    addChild(engine::LayerColor::create(themeBackground(nightMode)), 0);

    const bool russian = russianLanguage();
    addTopMenu(russian);
    const engine::Size back = nodes::sizeOf(itemBack);
    const engine::Size reset = nodes::sizeOf(itemReset);
    const engine::Size arrow = nodes::sizeOf(itemLeft);
    // Both corner items keep a margin of bs / 2.5 to the edges, 12 for a block size of 30.
    nodes::place(itemBack, bs / 2.5 + back.width / 2.0, h - back.height / 2.0 - bs / 2.5);
    nodes::place(itemReset, w - reset.width / 2.0 - bs / 2.5, h - reset.height / 2.0 - bs / 2.5);
    nodes::place(itemLeft, w / 2 - 2 * bs, arrow.height / 1.5 + bs);
    nodes::place(itemRight, w / 2 + 2 * bs, arrow.height / 1.5 + bs);

    addTotalLabel(russian, night ? engine::Color3B::white() : engine::Color3B(0, 0, 0));
    addPagesLayer(0);
    static const char* const kPictures[kPages] = {"list0.png", "list1.png", "list2.png", "list3.png"};
    // The pictures share the height of the arrows, so the arrows have to be placed by now.
    addPagePictures(kPictures, nodes::yOf(itemLeft));
    const float buttonHeight = levelButtonHeight();
    const float left = static_cast<float>(bs + bs / 2.5);
    const float top = static_cast<float>(h / 2 + 5.5 * (buttonHeight + bs / 3));
    addLevelButtons(left, top);
    addResetPanel(russian ? "Сбросить всю стат.?" : kResetQuestion, russian);
    startTick();
    return true;
}

}  // namespace game
