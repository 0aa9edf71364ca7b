/*
 * Builds the title in its classic and new designs, taps its buttons where they are shown, and
 * checks the pictures, settings, sounds and scenes that result. The fixture loads one design's
 * button sheet, showTitle() builds that design's screen, and picture() finds nodes in the running
 * scene by the picture they show. The title reads its set, sound and language while it is built,
 * so tests store them before showTitle(). takeCalls() hands over the recorded platform calls and
 * empties the record, so tests call it to drop earlier calls before the step they check. Scene
 * changes and slides need time, so frames or seconds are run before their results are read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <optional>
#include <string>
#include <vector>

#include "app/driver.h"
#include "common/navigation.h"
#include "common/links.h"
#include "common/pictures.h"
#include "engine/director.h"
#include "engine/menu.h"
#include "engine/missing_resources.h"
#include "engine/platform.h"
#include "engine/settings_store.h"
#include "engine/sprite.h"
#include "screens/title_actions.h"
#include "screens/title_screens.h"
#include "tests/game_test.h"

namespace {

using engine::Director;
using engine::Node;

// Classic goes with HelloWorld and kButtonSheet, New with HelloWorldN and kButtonSheetNew.
enum class Design { Classic, New };
const Design kDesigns[] = {Design::Classic, Design::New};

const char* nameOf(Design design) { return design == Design::Classic ? "classic" : "new design"; }

// The picture a node shows: its frame or file, or for an item its normal
// picture's.
std::string pictureOf(const Node* node) {
    // A menu item is swapped for its normal picture and then handled like any other sprite. An
    // item without one becomes null, fails the next cast and yields an empty name.
    if (const auto* item = dynamic_cast<const engine::MenuItemSprite*>(node)) node = item->getNormalImage();
    const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
    if (sprite == nullptr) return "";
    // The frame name wins; the file name is used for a sprite that has no frame name.
    return sprite->getFrameName().empty() ? sprite->getFileName() : sprite->getFrameName();
}

// Looks at a node before its children, so a button is returned as its item and not as the sprite
// inside it, which item() depends on. Hidden nodes are found too, and the first match in child
// order wins.
Node* findPicture(Node* root, const std::string& picture) {
    if (root == nullptr) return nullptr;
    if (pictureOf(root) == picture) return root;
    for (const auto& child : root->getChildren()) {
        if (Node* found = findPicture(child.get(), picture)) return found;
    }
    return nullptr;
}

class TitleScreensTest : public testing_support::GameTest {
protected:
    // A fresh platform whose button sheet is the design's, leaving
    // "isNewDesign" unwritten.
    void freshPlatform(Design design, engine::LanguageType language = engine::LanguageType::English) {
        // This frame gives a 320 x 480 window. Its centre is (160, 240), where opened panels come
        // to rest in the tests that use this helper.
        setUpPlatform(640, 960, language, false);
        useSheetOf(design);
    }

    // Both sheets go out before one comes in, so exactly one of the two is loaded. The
    // design-switch tests read the loaded sheets and would be misled by a leftover.
    void useSheetOf(Design design) {
        auto* frames = engine::SpriteFrameCache::getInstance();
        frames->removeSpriteFramesFromFile(game::kButtonSheet);
        frames->removeSpriteFramesFromFile(game::kButtonSheetNew);
        frames->addSpriteFramesWithFile(design == Design::Classic ? game::kButtonSheet : game::kButtonSheetNew);
    }

    // Builds the title of `design` from the settings as they are and runs it.
    Node* showTitle(Design design) {
        // The two creators return different pointer types, so both branches are cast to the common
        // base for the conditional to compile.
        Node* screen = design == Design::Classic ? static_cast<Node*>(game::HelloWorld::create())
                                                 : static_cast<Node*>(game::HelloWorldN::create());
        EXPECT_NE(screen, nullptr);
        runInScene(screen);
        return screen;
    }


    // Searches only the running scene. A missing picture records a failure and returns null, so
    // some tests call this just to check that a picture exists; chained calls need it to be there.
    Node* picture(const std::string& name) {
        Node* found = findPicture(Director::getInstance()->getRunningScene(), name);
        EXPECT_NE(found, nullptr) << "no " << name << " on the screen";
        return found;
    }

    // Null when the picture belongs to a plain sprite and not to a menu item.
    engine::MenuItem* item(const std::string& name) { return dynamic_cast<engine::MenuItem*>(picture(name)); }

    // Taps the button at the place where it is shown.
    void press(const std::string& name) {
        Node* button = picture(name);
        if (button == nullptr) return;
        // The place is read at the moment of the tap, so a button still sliding is hit where it is
        // just then. The touch goes to whatever answers at that point, which need not be this
        // button: a locked one lets it through to the picture beneath.
        const engine::Vec2 at = button->getWorldPosition();
        tap(at.x, at.y);
    }

    // Empties the whole record but returns only the sounds. A test that also needs the banner or
    // link calls must use takeCalls() instead.
    std::vector<std::string> soundsPlayed() {
        std::vector<std::string> sounds;
        for (const auto& call : takeCalls()) {
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test.
            if (call.rfind("sound ", 0) == 0) sounds.push_back(call);
        }
        return sounds;
    }

    // What the settings file on disk holds: a write that was flushed.
    int storedOnDisk(const char* key) const {
        // Opens a second store on the same file, so a value the running settings hold only in
        // memory does not count.
        return engine::SettingsStore(engine::Platform::get().settings().filePath()).getIntegerForKey(key);
    }

    // World positions are compared, so the numbers hold whatever menu or panel the node sits in. A
    // null node ends this helper but not the test that called it.
    static void expectAt(const Node* node, float x, float y) {
        ASSERT_NE(node, nullptr);
        const engine::Vec2 world = node->getWorldPosition();
        EXPECT_FLOAT_EQ(world.x, x) << pictureOf(node);
        EXPECT_FLOAT_EQ(world.y, y) << pictureOf(node);
    }
};

const std::vector<std::string> kClick{"sound click.wav"};
const std::vector<std::string> kTwoClicks{"sound click.wav", "sound click.wav"};
const std::vector<std::string> kSilence{};

TEST_F(TitleScreensTest, BuiltFromStatusSoundAndLanguage) {
    struct Case {
        const char* name;
        // An empty optional leaves the key out of the store altogether, which tests the title's
        // default and not a stored 0.
        std::optional<int> status, sound;
        const char* language;  // nullptr: not stored
        int selectedSet;       // -1: none
        bool soundOn;
        bool russian;
    };
    // Status 5 lies outside the sets 0 to 2, so its selectedSet of -1 equals no index and all
    // three sets must show their unselected picture.
    const Case cases[] = {
        {"nothing stored", {}, {}, nullptr, 0, true, false},
        {"Expert, sound off, Russian", 1, 1, "RUSSIAN", 1, false, true},
        {"Master, any non-zero Sound is off, lower-case russian is English", 2, 7, "russian", 2, false, false},
        {"unknown set selects none", 5, 0, "", -1, true, false},
    };
    const char* const setPictures[3][2] = {{"menu_beginner_sel.png", "menu_beginner.png"},
                                           {"menu_expert_sel.png", "menu_expert.png"},
                                           {"menu_master_sel.png", "menu_master.png"}};
    for (const Design design : kDesigns) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(nameOf(design)) + ": " + c.name);
            freshPlatform(design);
            if (c.status) settings().setIntegerForKey("Status", *c.status);
            if (c.sound) settings().setIntegerForKey("Sound", *c.sound);
            if (c.language) settings().setStringForKey("Language", c.language);
            showTitle(design);
            // Building the title makes one recorded call, the one that hides the banner. Taking it
            // here also empties the record for the sound check at the end of the case.
            EXPECT_EQ(takeCalls(), std::vector<std::string>{"jni setVisibleAdmobJNI (Z)V false"});
            // The same five sounds are expected in the cases with sound off, so preloading does
            // not depend on the setting.
            EXPECT_EQ(engine::AudioPlayer::getInstance()->preloaded(),
                      (std::vector<std::string>{"click.wav", "play.wav", "delete.wav", "game_end.wav", "block.wav"}));

            for (int set = 0; set < 3; ++set) {
                // Both pictures of a set share one place and exactly one is visible. With Status
                // 1, Expert shows its selected picture while Beginner and Master show the plain
                // one.
                EXPECT_EQ(picture(game::localizedPicture(setPictures[set][0], c.russian))->isVisible(),
                          set == c.selectedSet);
                EXPECT_EQ(picture(game::localizedPicture(setPictures[set][1], c.russian))->isVisible(),
                          set != c.selectedSet);
            }
            EXPECT_EQ(picture("butt_sound.png")->isVisible(), c.soundOn);
            EXPECT_EQ(picture("butt_sound_no.png")->isVisible(), !c.soundOn);
            for (const char* text : {"helo_play.png", "helo_option.png", "helo_store.png"}) {
                // The result is not used: picture() itself fails the test when the localized
                // picture is missing.
                picture(game::localizedPicture(text, c.russian));
            }
            if (design == Design::Classic) {
                picture(game::localizedPicture("menu_option.png", c.russian));
                picture(game::localizedPicture("helo_help.png", c.russian));
            } else {
                picture(game::localizedPicture("hello_help.png", c.russian));
            }
            // Pictures without a Russian variant.
            for (const char* plain : {"helo_look.png", "helo_menu.png", "butt_help.png"}) picture(plain);

            // One press shows that the title took over the sound setting: it clicks with sound on
            // and stays silent with it off.
            press(game::localizedPicture("helo_option.png", c.russian));
            EXPECT_EQ(soundsPlayed(), c.soundOn ? kClick : kSilence);
        }
    }
}

// A 1080 x 1920 frame gives a 569-point window, so that no formula hides
// behind round numbers.
TEST_F(TitleScreensTest, ClassicLayout) {
    setUpPlatform(1080, 1920);
    auto* screen = showTitle(Design::Classic);
    ASSERT_EQ(screen->getContentSize(), engine::Size(320, 569));
    Node* background = picture("bg_menu.jpg");
    expectAt(background, 160, 284.5f);
    // Only the height is stretched, from 480 to 569 points, a factor of about 1.185. The width
    // already fits and keeps the factor 1.
    EXPECT_FLOAT_EQ(background->getScaleY(), 569.0f / 480.0f);
    EXPECT_FLOAT_EQ(background->getScaleX(), 1.0f);
    // With a button height h of 36, Play stands at 284.5 + 2.2 * 36 = 363.7, and Option and Store
    // at 284.5 plus and minus 36 / 1.4, or 25.71. The parked panels are one window away from the
    // centre: 160 + 320 = 480 to the right and 284.5 + 569 = 853.5 upwards.
    const struct {
        const char* picture;
        float x, y;
    } places[] = {
        {"helo_baner.png", 160, 505},
        {"velmora.png", 160, 32},
        {"helo_play.png", 160, 363.7f},  // H/2 + 2.2 h
        {"helo_option.png", 160, 310.2142857f},  // H/2 ± h(Option) / 1.4
        {"helo_store.png", 160, 258.7857143f},
        {"helo_look.png", 160, 186.7857143f},
        {"butt_sound.png", 40, 72},
        {"butt_sound_no.png", 40, 72},
        {"helo_menu.png", 92, 72},
        {"butt_help.png", 280, 72},
        // The options panel waits right of the window, the help above it.
        {"menu_option.png", 480, 284.5f},
        {"menu_beginner_sel.png", 480, 324.5f},
        {"menu_beginner.png", 480, 324.5f},
        {"menu_expert_sel.png", 480, 284.5f},
        {"menu_expert.png", 480, 284.5f},
        {"menu_master_sel.png", 480, 244.5f},
        {"menu_master.png", 480, 244.5f},
        {"helo_help.png", 160, 853.5f},
    };
    for (const auto& p : places) expectAt(picture(p.picture), p.x, p.y);
    EXPECT_FALSE(picture("velmora.png")->isVisible());
    // The panels lie above the main menu, the help above the options.
    EXPECT_EQ(picture("helo_play.png")->getParent()->getLocalZOrder(), 2);
    // A local order counts only among siblings, so the panel's order is read two levels above its
    // picture, while the set buttons' order inside the panel is read one level up.
    EXPECT_EQ(picture("menu_option.png")->getParent()->getParent()->getLocalZOrder(), 6);
    EXPECT_EQ(picture("menu_expert.png")->getParent()->getLocalZOrder(), 3);
    EXPECT_EQ(picture("helo_help.png")->getParent()->getParent()->getLocalZOrder(), 7);
}

TEST_F(TitleScreensTest, NewDesignLayout) {
    setUpPlatform(1080, 1920, engine::LanguageType::English, true);
    auto* screen = dynamic_cast<engine::LayerColor*>(showTitle(Design::New));
    ASSERT_NE(screen, nullptr);
    // The title layer itself is transparent. The visible colour comes from its first child, an
    // opaque layer as large as the window, and the theme test reads the colour from that same
    // child.
    EXPECT_EQ(screen->getOpacity(), 0);
    auto* background = dynamic_cast<engine::LayerColor*>(screen->getChildren().front().get());
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getLocalZOrder(), 0);
    EXPECT_EQ(background->getContentSize(), engine::Size(320, 569));
    EXPECT_EQ(background->getOpacity(), 255);
    // The set rows are 60 points apart here, against 40 in the classic panel, and wait 360 points
    // to either side of the centre: 160 - 360 = -200 and 160 + 360 = 520. The help's -360 does not
    // depend on the window height, as the 480-point window parks it there too.
    const struct {
        const char* picture;
        float x, y;
    } places[] = {
        {"helo_baner.png", 160, 505},
        {"velmora.png", 160, 32},
        {"hello_help.png", 160, -360},  // wholly below the window
        {"helo_play.png", 160, 363.7f},
        {"helo_option.png", 160, 310.2142857f},
        {"helo_store.png", 160, 258.7857143f},
        {"helo_look.png", 160, 186.7857143f},
        // The set buttons wait outside the window at their column heights.
        {"menu_beginner_sel.png", -200, 344.5f},
        {"menu_beginner.png", -200, 344.5f},
        {"menu_expert_sel.png", 520, 284.5f},
        {"menu_expert.png", 520, 284.5f},
        {"menu_master_sel.png", -200, 224.5f},
        {"menu_master.png", -200, 224.5f},
        // Bottom row: Menu, Help, Night in the middle, the sound pair.
        {"helo_menu.png", 60, 72},
        {"butt_help.png", 112, 72},
        {"butt_night.png", 160, 72},
        {"butt_sound.png", 260, 72},
        {"butt_sound_no.png", 260, 72},
    };
    for (const auto& p : places) expectAt(picture(p.picture), p.x, p.y);
    // Here the picture carries the order 7 itself, while the classic test reads it from the panel
    // around its help picture.
    EXPECT_EQ(picture("hello_help.png")->getLocalZOrder(), 7);
    EXPECT_EQ(picture("helo_play.png")->getParent()->getLocalZOrder(), 2);
}

TEST_F(TitleScreensTest, SoundButtonWritesAndOnlyClassicClicksWhenSwitchedOn) {
    for (const Design design : kDesigns) {
        SCOPED_TRACE(nameOf(design));
        // The classic button clicks once sound is on again; the new design stays silent in both
        // directions.
        const std::vector<std::string> switchedOn = design == Design::Classic ? kClick : kSilence;
        freshPlatform(design);
        // Any non-zero value is off, and the first press turns it into 0.
        settings().setIntegerForKey("Sound", 7);
        showTitle(design);
        takeCalls();

        press("butt_sound_no.png");
        EXPECT_EQ(storedOnDisk("Sound"), 0);
        EXPECT_TRUE(picture("butt_sound.png")->isVisible());
        EXPECT_FALSE(picture("butt_sound_no.png")->isVisible());
        EXPECT_EQ(soundsPlayed(), switchedOn);

        press("butt_sound.png");
        // The second press goes from 0 to 1, so the 7 the test began with never comes back.
        EXPECT_EQ(storedOnDisk("Sound"), 1);
        EXPECT_FALSE(picture("butt_sound.png")->isVisible());
        EXPECT_TRUE(picture("butt_sound_no.png")->isVisible());
        EXPECT_EQ(soundsPlayed(), kSilence);

        // The screen's own flag follows at once.
        press("helo_option.png");
        EXPECT_EQ(soundsPlayed(), kSilence);
    }
}

TEST_F(TitleScreensTest, ClassicSetChoiceKeepsThePanelOpen) {
    freshPlatform(Design::Classic);
    showTitle(Design::Classic);
    press("helo_option.png");
    // The classic slides follow one another: the main buttons leave in the first 0.2 seconds and
    // the panel arrives in the next 0.2. A tap before that would miss the set buttons.
    runSeconds(0.4f);
    takeCalls();

    press("menu_master.png");
    // The stored number is the place of the set in the order Beginner 0, Expert 1, Master 2.
    EXPECT_EQ(storedOnDisk("Status"), 2);
    EXPECT_TRUE(picture("menu_master_sel.png")->isVisible());
    EXPECT_FALSE(picture("menu_master.png")->isVisible());
    EXPECT_FALSE(picture("menu_beginner_sel.png")->isVisible());
    EXPECT_TRUE(picture("menu_beginner.png")->isVisible());
    EXPECT_EQ(soundsPlayed(), kClick);
    // Waits as long as a closing would take, so finding the panel still at the centre shows that
    // the choice left it open.
    runSeconds(0.4f);
    expectAt(picture("menu_option.png"), 160, 240);

    // The set already chosen writes again; the picture closes the panel,
    // where no set button stands on it (Expert sits on its centre).
    settings().setIntegerForKey("Status", 0);
    press("menu_master_sel.png");
    EXPECT_EQ(settings().getIntegerForKey("Status"), 2);
    tap(40, 240);
    // One click belongs to choosing Master again and one to the tap that closed the panel.
    EXPECT_EQ(soundsPlayed(), kTwoClicks);
    runSeconds(0.4f);
    expectAt(picture("menu_option.png"), 480, 240);
    expectAt(picture("helo_play.png"), 160, 319.2f);
    expectAt(picture("helo_store.png"), 160, 214.2857143f);
}

TEST_F(TitleScreensTest, NewDesignSetChoiceClosesAndClicksTwice) {
    for (const int soundOff : {0, 1}) {
        SCOPED_TRACE(soundOff ? "sound off" : "sound on");
        freshPlatform(Design::New);
        // No set is selected at the start, so the pictures checked after the press come from the
        // choice alone.
        settings().setIntegerForKey("Status", 5);
        settings().setIntegerForKey("Sound", soundOff);
        showTitle(Design::New);
        press("helo_option.png");
        // The new design moves both groups at once: after 0.2 seconds the set buttons are in place
        // and the main buttons are already outside.
        runSeconds(0.2f);
        expectAt(picture("menu_beginner.png"), 160, 300);
        expectAt(picture("menu_expert.png"), 160, 240);
        expectAt(picture("helo_play.png"), -200, 319.2f);
        expectAt(picture("helo_look.png"), 520, 142.2857143f);
        // The bottom row is locked while the sets are shown.
        EXPECT_FALSE(item("butt_night.png")->isEnabled());
        takeCalls();

        press("menu_expert.png");
        EXPECT_EQ(storedOnDisk("Status"), 1);
        EXPECT_TRUE(picture("menu_expert_sel.png")->isVisible());
        EXPECT_FALSE(picture("menu_expert.png")->isVisible());
        EXPECT_TRUE(picture("menu_beginner.png")->isVisible());
        // A single press gives two clicks here, where the classic choice gives one.
        EXPECT_EQ(soundsPlayed(), soundOff ? kSilence : kTwoClicks);
        // Checked before any time has run, so the bottom row must be free as soon as a set is
        // chosen and not only after the slide.
        for (const char* bottom : {"helo_menu.png", "butt_help.png", "butt_night.png", "butt_sound.png"}) {
            EXPECT_TRUE(item(bottom)->isEnabled()) << bottom;
        }
        runSeconds(0.2f);
        // Each pair goes home by its selected button's width.
        expectAt(picture("menu_beginner.png"), -200, 300);
        expectAt(picture("menu_expert_sel.png"), 520, 240);
        expectAt(picture("menu_master.png"), -200, 180);
        expectAt(picture("helo_play.png"), 160, 319.2f);
        expectAt(picture("helo_look.png"), 160, 142.2857143f);
    }
}

// The classic title switches on 0 and the new one on 1. A missing key reads as 0, so it lets the
// classic title switch and stops the new one; 2 stops both.
TEST_F(TitleScreensTest, DesignSwitchActsOnlyOnItsOwnValueOfIsNewDesign) {
    struct Case {
        Design from;
        std::optional<int> isNewDesign;
        bool swaps;
    };
    const Case cases[] = {
        {Design::Classic, {}, true}, {Design::Classic, 0, true}, {Design::Classic, 1, false},
        {Design::Classic, 2, false}, {Design::New, {}, false},    {Design::New, 0, false},
        {Design::New, 1, true},      {Design::New, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(nameOf(c.from)) + ", isNewDesign " +
                     (c.isNewDesign ? std::to_string(*c.isNewDesign) : "missing"));
        freshPlatform(c.from);
        if (c.isNewDesign) settings().setIntegerForKey("isNewDesign", *c.isNewDesign);
        showTitle(c.from);
        takeCalls();
        // The flush count is noted before the press, so a case that must not switch can show that
        // nothing was written to disk, not even an unchanged value.
        const int flushes = settings().flushCount();

        press("helo_look.png");
        EXPECT_EQ(soundsPlayed(), kClick);
        const bool toNew = c.from == Design::Classic;
        const char* own = toNew ? game::kButtonSheet : game::kButtonSheetNew;
        const char* other = toNew ? game::kButtonSheetNew : game::kButtonSheet;
        auto* frames = engine::SpriteFrameCache::getInstance();
        EXPECT_EQ(frames->isSheetLoaded(other), c.swaps);
        EXPECT_EQ(frames->isSheetLoaded(own), !c.swaps);
        if (c.swaps) {
            EXPECT_EQ(storedOnDisk("isNewDesign"), toNew ? 1 : 0);
        } else {
            // A key that was missing has to stay missing; a stored 0 would read the same but fail
            // here.
            EXPECT_EQ(settings().hasKey("isNewDesign"), c.isNewDesign.has_value());
            EXPECT_EQ(settings().getIntegerForKey("isNewDesign"), c.isNewDesign.value_or(0));
            EXPECT_EQ(settings().flushCount(), flushes);
        }

        runFrames(1);
        ASSERT_NE(runningScreen(), nullptr);
        // The expected type does not depend on `swaps`. Even when the setting and the sheet stay
        // as they are, the press leads to the other design's title, so a classic title with
        // isNewDesign 1 still opens HelloWorldN.
        EXPECT_STREQ(runningScreen()->typeName(), toNew ? "HelloWorldN" : "HelloWorld");
        // One scene and no transition: the title is replaced and not pushed on top of the old one.
        EXPECT_EQ(Director::getInstance()->getSceneCount(), 1u);
        EXPECT_EQ(Director::getInstance()->lastTransition(), "none");
    }
}

// A title of the other design that cannot be built changes nothing: the
// stored design, the loaded sheet and the title in play stay, and the
// program hears which picture was missing.
TEST_F(TitleScreensTest, DesignSwitchToATitleThatCannotBeBuiltKeepsTheDesign) {
    std::vector<std::string> missing;
    // Removes the hook on every way out, a failed assertion included. `missing` is declared first
    // and so destroyed last, which keeps the hook's reference valid for as long as the hook is
    // set.
    struct Hook {
        explicit Hook(std::vector<std::string>& into) {
            game::setScreenNotBuiltHook([&into] {
                for (const engine::MissingResource& m : engine::missingResources()) {
                    into.push_back(std::string(engine::kindName(m.kind)) + " " + m.name);
                }
            });
        }
        ~Hook() { game::setScreenNotBuiltHook(nullptr); }
    } hook(missing);
    for (const Design from : kDesigns) {
        SCOPED_TRACE(nameOf(from));
        const bool toNew = from == Design::Classic;
        // The help picture is named hello_help.png in the new design and helo_help.png in the
        // classic one. Leaving out the other design's file therefore breaks only the title that
        // the press tries to build.
        const std::string otherHelp = toNew ? "hello_help.png" : "helo_help.png";
        const std::string assets = testing_support::copyAssetsWithout({"iphonehd/" + otherHelp});
        ASSERT_FALSE(assets.empty());
        // The reduced folder applies to the platform made on the next line. It is reset right
        // after, so later set-ups use the full assets again while this platform still lacks the
        // picture.
        useAssets(assets);
        freshPlatform(from);
        useAssets("");
        // This is the value on which the title would really switch. With any other, the setting
        // and the sheet would stay for a different reason and the test would prove nothing.
        settings().setIntegerForKey("isNewDesign", toNew ? 0 : 1);
        settings().flush();
        Node* title = showTitle(from);
        takeCalls();
        // Drops whatever building the first title reported, so the list below can hold only what
        // the press ran into.
        missing.clear();
        engine::clearMissingResources();

        press("helo_look.png");
        runFrames(1);
        EXPECT_EQ(missing, std::vector<std::string>{"picture " + otherHelp});
        // A switch that works clicks, so silence shows that the sound waits until the other title
        // has been built.
        EXPECT_EQ(soundsPlayed(), kSilence);
        // The pointer is compared, so an equal title built anew would not pass.
        EXPECT_EQ(runningScreen(), title);
        EXPECT_EQ(settings().getIntegerForKey("isNewDesign"), toNew ? 0 : 1);
        EXPECT_EQ(storedOnDisk("isNewDesign"), toNew ? 0 : 1);
        auto* frames = engine::SpriteFrameCache::getInstance();
        EXPECT_TRUE(frames->isSheetLoaded(toNew ? game::kButtonSheet : game::kButtonSheetNew));
        EXPECT_FALSE(frames->isSheetLoaded(toNew ? game::kButtonSheetNew : game::kButtonSheet));

        // The title still answers and saves, and opens the screens of its
        // own design.
        press("butt_sound.png");
        EXPECT_EQ(storedOnDisk("Sound"), 1);
        // Opening the level selection needs pictures in place, so this also shows that the failed
        // switch left the title's own design usable.
        press("helo_menu.png");
        runFrames(1);
        ASSERT_NE(runningScreen(), nullptr);
        EXPECT_STREQ(runningScreen()->typeName(), toNew ? "MenuLayer" : "MenuLayerN");

        testing_support::removeTree(assets);
    }
}

TEST_F(TitleScreensTest, NightButtonTogglesThemeAndRebuilds) {
    const engine::Color3B day(237, 239, 234), night(136, 133, 133);
    struct Case {
        std::optional<int> theme;
        engine::Color3B before;
        int written;
        engine::Color3B after;
    };
    // Any value other than 0 is night, so 5 starts dark, and the first press turns it into 0 and
    // not into 4 or 6.
    const Case cases[] = {{{}, day, 1, night}, {0, day, 1, night}, {1, night, 0, day}, {5, night, 0, day}};
    auto backgroundColour = [] { return runningScreen()->getChildren().front()->getColor(); };
    for (const Case& c : cases) {
        SCOPED_TRACE("Theme " + (c.theme ? std::to_string(*c.theme) : std::string("missing")));
        freshPlatform(Design::New);
        if (c.theme) settings().setIntegerForKey("Theme", *c.theme);
        // Kept so that the screen after the press can be told apart from this one, as both have
        // the same type.
        Node* before = showTitle(Design::New);
        EXPECT_EQ(backgroundColour(), c.before);
        // The rebuilt screen shows what the store holds at that moment.
        settings().setIntegerForKey("Status", 2);
        settings().setIntegerForKey("Sound", 1);
        takeCalls();

        press("butt_night.png");
        EXPECT_EQ(soundsPlayed(), kSilence);
        EXPECT_EQ(storedOnDisk("Theme"), c.written);
        runFrames(1);
        ASSERT_NE(runningScreen(), nullptr);
        EXPECT_NE(runningScreen(), before);
        EXPECT_STREQ(runningScreen()->typeName(), "HelloWorldN");
        EXPECT_EQ(Director::getInstance()->lastTransition(), "none");
        EXPECT_EQ(backgroundColour(), c.after);
        // The set and sound stored after the first title was built appear now, so the new title
        // read the store again and did not copy the old one's state.
        EXPECT_TRUE(picture("menu_master_sel.png")->isVisible());
        EXPECT_TRUE(picture("butt_sound_no.png")->isVisible());
        expectAt(picture("hello_help.png"), 160, -360);
    }
}

TEST_F(TitleScreensTest, PlayAndMenuPushTheirScreenThenSound) {
    struct Case {
        Design design;
        const char* button;
        const char* pushed;
        const char* transition;
        const char* sound;
    };
    // Only the classic Play slides in; the other three fade. Both Play buttons use play.wav, and
    // both Menu buttons the ordinary click.
    const Case cases[] = {
        {Design::Classic, "helo_play.png", "Levels", "move-in-right", "sound play.wav"},
        {Design::Classic, "helo_menu.png", "MenuLayer", "fade", "sound click.wav"},
        {Design::New, "helo_play.png", "LevelsN", "fade", "sound play.wav"},
        {Design::New, "helo_menu.png", "MenuLayerN", "fade", "sound click.wav"},
    };
    for (const Case& c : cases) {
        for (const int soundOff : {0, 1}) {
            SCOPED_TRACE(std::string(nameOf(c.design)) + " " + c.button + (soundOff ? ", sound off" : ""));
            freshPlatform(c.design);
            settings().setIntegerForKey("Sound", soundOff);
            // A second board asks for the banner while it is built, which
            // shows in the calls whether it was made before the sound.
            settings().setIntegerForKey("Reklam", 1);
            Node* title = showTitle(c.design);
            takeCalls();

            press(c.button);
            const std::vector<std::string> calls = takeCalls();
            if (soundOff) {
                EXPECT_TRUE(std::find(calls.begin(), calls.end(), c.sound) == calls.end());
            } else {
                ASSERT_FALSE(calls.empty());
                // The banner is requested while the board is being built, so finding the sound as
                // the last call proves the order: screen first, then sound.
                EXPECT_EQ(calls.back(), c.sound);
            }
            // The prefix matches Levels and LevelsN, the two boards. The level selections make no
            // banner request that is checked here.
            if (std::string(c.pushed).rfind("Levels", 0) == 0) {
                EXPECT_TRUE(std::find(calls.begin(), calls.end(), "jni showAdmobJNI ()V") != calls.end());
            }

            runFrames(1);
            auto* director = Director::getInstance();
            // While the transition runs, both scenes are on the stack, for a board as well; the
            // drop to one is seen only after it has ended.
            ASSERT_EQ(director->getSceneCount(), 2u);
            EXPECT_EQ(director->lastTransition(), c.transition);
            ASSERT_NE(runningScreen(), nullptr);
            EXPECT_STREQ(runningScreen()->typeName(), c.pushed);
            runSeconds(0.3f);
            EXPECT_FALSE(director->isInTransition());
            // A level selection pops back to the title; nothing pops a
            // board, so the title below it is released.
            if (std::string(c.pushed).rfind("Levels", 0) == 0) {
                EXPECT_EQ(director->getSceneCount(), 1u);
            } else {
                // The bottom scene still holds the very same title node, so going back shows it
                // without building it again.
                EXPECT_EQ(director->getSceneStack().front()->getChildren().front().get(), title);
            }
        }
    }
}

TEST_F(TitleScreensTest, ScreenThatCouldNotBeBuiltChangesNoScene) {
    showTitle(Design::Classic);
    // Without their frames the creators hand back nothing.
    engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(game::kButtonSheet);
    EXPECT_EQ(game::HelloWorld::create(), nullptr);
    // This one fails as well, since the new design's sheet is not loaded either.
    EXPECT_EQ(game::HelloWorldN::create(), nullptr);
    // Both functions accept a null screen, answer false and leave the scene stack alone, so a
    // caller can hand over a creator's result unchecked.
    EXPECT_FALSE(game::pushScreen(nullptr, engine::TransitionScene::Kind::Fade));
    EXPECT_FALSE(game::replaceWithScreen(nullptr));
    runFrames(1);
    EXPECT_EQ(Director::getInstance()->getSceneCount(), 1u);
    EXPECT_STREQ(runningScreen()->typeName(), "HelloWorld");
}

TEST_F(TitleScreensTest, BackKeyEndsFromEveryState) {
    for (const Design design : kDesigns) {
        // The empty opener stands for the title as built; the other two leave the options or the
        // help open.
        for (const char* opener : {"", "helo_option.png", "butt_help.png"}) {
            SCOPED_TRACE(std::string(nameOf(design)) + " after '" + opener + "'");
            freshPlatform(design);
            showTitle(design);
            if (*opener) press(opener);
            runSeconds(0.4f);
            auto& events = Director::getInstance()->getEventDispatcher();
            // The Menu key is sent first because an ended program stays ended: after Back, this
            // check could no longer tell the keys apart.
            events.dispatchKeyReleased(engine::KeyCode::Menu);
            EXPECT_FALSE(Director::getInstance()->hasEnded());
            events.dispatchKeyReleased(engine::KeyCode::Back);
            EXPECT_TRUE(Director::getInstance()->hasEnded());
        }
    }
}

TEST_F(TitleScreensTest, NewDesignHelpLocksTheBottomRowUntilThePictureIsTouched) {
    freshPlatform(Design::New);
    showTitle(Design::New);
    // Nothing at the middle of the window: the parked picture cannot be hit.
    tap(160, 240);
    EXPECT_EQ(soundsPlayed(), kSilence);

    press("butt_help.png");
    EXPECT_EQ(soundsPlayed(), kClick);
    runSeconds(0.4f);
    expectAt(picture("hello_help.png"), 160, 240);
    expectAt(picture("helo_option.png"), -200, 265.7142857f);
    expectAt(picture("helo_store.png"), 520, 214.2857143f);
    // Both sound buttons are checked, the hidden one included, since either could be the one
    // shown.
    for (const char* bottom : {"helo_menu.png", "butt_help.png", "butt_night.png", "butt_sound.png",
                               "butt_sound_no.png"}) {
        EXPECT_FALSE(item(bottom)->isEnabled()) << bottom;
    }

    // Outside the picture nothing changes.
    tap(5, 5);
    tap(315, 470);
    runSeconds(0.4f);
    EXPECT_EQ(soundsPlayed(), kSilence);
    expectAt(picture("hello_help.png"), 160, 240);

    // The night button lies on the picture: being locked, its touch closes
    // the help instead of switching the theme.
    press("butt_night.png");
    EXPECT_EQ(soundsPlayed(), kClick);
    // The theme was never stored in this test, so the key's absence shows that the night button
    // did not act.
    EXPECT_FALSE(settings().hasKey("Theme"));
    runSeconds(0.4f);
    EXPECT_EQ(Director::getInstance()->getSceneCount(), 1u);
    expectAt(picture("hello_help.png"), 160, -360);
    expectAt(picture("helo_option.png"), 160, 265.7142857f);
    EXPECT_TRUE(item("butt_night.png")->isEnabled());

    // Locked by the set choice too: the bottom row ignores a press.
    press("helo_option.png");
    runSeconds(0.2f);
    takeCalls();
    press("helo_menu.png");
    press("butt_sound.png");
    runFrames(1);
    EXPECT_EQ(soundsPlayed(), kSilence);
    EXPECT_EQ(Director::getInstance()->getSceneCount(), 1u);
    EXPECT_FALSE(settings().hasKey("Sound"));
}

TEST_F(TitleScreensTest, ClassicPanelsSlideInAndOut) {
    freshPlatform(Design::Classic);
    showTitle(Design::Classic);
    takeCalls();
    press("helo_option.png");
    // First half of the movement: the upper two buttons have left to the left and the lower two to
    // the right, before the panel stands in place.
    runSeconds(0.2f);
    expectAt(picture("helo_play.png"), -200, 319.2f);
    expectAt(picture("helo_option.png"), -200, 265.7142857f);
    expectAt(picture("helo_store.png"), 520, 214.2857143f);
    expectAt(picture("helo_look.png"), 520, 142.2857143f);
    runSeconds(0.2f);
    expectAt(picture("menu_option.png"), 160, 240);
    expectAt(picture("helo_menu.png"), 92, 72);
    // Unlike the new design, the classic one keeps its bottom row in place and usable, which is
    // why Help can be opened over the options next.
    EXPECT_TRUE(item("helo_menu.png")->isEnabled());

    press("butt_help.png");
    runSeconds(0.4f);
    expectAt(picture("helo_help.png"), 160, 240);
    // Tapping the help picture closes it. It returns to 240 + 480 = 720, one window height above
    // the centre.
    press("helo_help.png");
    runSeconds(0.4f);
    expectAt(picture("helo_help.png"), 160, 720);
    // Back to the options panel as it was left.
    expectAt(picture("menu_option.png"), 160, 240);
    // One click each for opening the options, opening the help and closing it.
    EXPECT_EQ(soundsPlayed(), (std::vector<std::string>{"sound click.wav", "sound click.wav", "sound click.wav"}));
}

TEST_F(TitleScreensTest, StoreButtonOpensTheStorePage) {
    for (const Design design : kDesigns) {
        for (const auto language : {engine::LanguageType::English, engine::LanguageType::Russian}) {
            SCOPED_TRACE(nameOf(design));
            freshPlatform(design, language);
            const bool russian = language == engine::LanguageType::Russian;
            // The title goes by the stored name and not by the device language. The start-up step
            // that stores it does not run in this test, so it is written by hand.
            if (russian) settings().setStringForKey("Language", "RUSSIAN");
            showTitle(design);
            takeCalls();
            press(game::localizedPicture("helo_store.png", russian));
            // The page is opened before the click is played, and the address is the same in both
            // languages.
            EXPECT_EQ(takeCalls(),
                      (std::vector<std::string>{std::string("url ") + game::links::kStorePage, "sound click.wav"}));
        }
    }
}

TEST_F(TitleScreensTest, TitleShownAgainByAPopKeepsWhatItRead) {
    for (const Design design : kDesigns) {
        SCOPED_TRACE(nameOf(design));
        freshPlatform(design);
        Node* title = showTitle(design);
        press("helo_menu.png");
        runSeconds(0.4f);
        // Changed while the level selection covers the title. The title below was built earlier
        // and must not notice, neither now nor when it is shown again.
        settings().setIntegerForKey("Status", 2);
        settings().setIntegerForKey("Sound", 1);
        Director::getInstance()->popScene();
        runFrames(1);
        ASSERT_EQ(runningScreen(), title);
        EXPECT_TRUE(picture("menu_beginner_sel.png")->isVisible());
        EXPECT_FALSE(picture("menu_master_sel.png")->isVisible());
        EXPECT_TRUE(picture("butt_sound.png")->isVisible());
        takeCalls();
        press("helo_option.png");
        // Clicks although the store now says sound off, because the title still uses the flag it
        // read when it was built.
        EXPECT_EQ(soundsPlayed(), kClick);
    }
}

// The example walk from the program's start: the taps at the places that
// `dump` shows reach the other design, the night colour and the board.
TEST_F(TitleScreensTest, ExampleTourReachesEveryScreen) {
    std::ifstream script(std::string(DRAVOMEL_SOURCE_DIR) + "/examples/title-tour.txt");
    ASSERT_TRUE(script.good());
    game::DriverOptions options;
    options.dataDir = dataDir();
    options.assetsDir = testing_support::assetsDir();
    options.seed = 1;
    std::ostringstream out, err;
    // The script runs through the driver inside this process, and its error output is shown if the
    // exit code is not 0.
    ASSERT_EQ(game::runDriver(options, DRAVOMEL_BINARY, script, out, err), 0) << err.str();
    const std::string shown = out.str();
    std::size_t at = 0;
    // Each search starts at the previous match, so the steps must appear in this order. The word
    // after the type name keeps HelloWorld from matching HelloWorldN, and the colour between the
    // two HelloWorldN steps moves the search past the first of them.
    for (const char* step : {"\n  HelloWorld tag", "\n  HelloWorldN tag", "color=(237,239,234)", "\n  HelloWorldN tag",
                             "color=(136,133,133)", "\n  LevelsN tag", "isNewDesign=1"}) {
        at = shown.find(step, at);
        ASSERT_NE(at, std::string::npos) << "missing, in order: " << step << "\n" << shown;
    }
}

}  // namespace
