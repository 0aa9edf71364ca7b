/*
 * Builds and tears down the engine around each test, and makes the temporary folders and altered
 * assets that tests run on. SetUp() prepares a default platform, and a test may call
 * setUpPlatform() again for another frame, language, design or assets root. Each such call starts
 * over with an empty data folder, so settings, scripted random numbers and data files must be put
 * in place after it. Tests then drive the game through whole frames and taps, and read its results
 * from the running scene or the data folder.
 */
#include "tests/game_test.h"

#include <ftw.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/ad_bridge.h"
#include "app/app_delegate.h"
#include "common/pictures.h"
#include "engine/file_utils.h"
#include "engine/file_writer.h"
#include "engine/sprite.h"

namespace testing_support {

std::string assetsDir() { return DRAVOMEL_ASSETS_DIR; }

// The path has no "/" at its end, so callers add one before a file name.
std::string makeTempDir() {
    std::string pattern = "/tmp/dravomel-test-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    return pattern;
}

void removeTree(const std::string& path) {
    ::nftw(path.c_str(), [](const char* p, const struct stat*, int, struct FTW*) { return ::remove(p); }, 16,
           FTW_DEPTH | FTW_PHYS);
}

std::string copyAssetsWithout(const std::vector<std::string>& removed) {
    const std::string copy = makeTempDir();
    // The "/." copies what the assets folder holds, not the folder itself, so the copy can serve
    // as an assets root directly.
    bool made = std::system(("cp -r '" + assetsDir() + "/.' " + copy).c_str()) == 0;
    // Once one step fails, `made` stays false and no further file is removed; the partial copy is
    // then deleted and "" returned.
    for (const std::string& file : removed) made = made && std::remove((copy + "/" + file).c_str()) == 0;
    if (made) return copy;
    removeTree(copy);
    return "";
}

std::string sheetWithout(const std::string& sheet, const std::vector<std::string>& frames) {
    std::string text = sheet;
    for (const std::string& frame : frames) {
        // A frame's entry is its key and the dictionary after it, which
        // holds no other dictionary.
        const auto key = text.find("<key>" + frame + "</key>");
        if (key == std::string::npos) continue;
        const auto end = text.find("</dict>", key);
        if (end == std::string::npos) continue;
        // Erases from the key through the closing tag: with the key at 100 and "</dict>" at 180,
        // that is 180 + 7 - 100 = 87 characters. A frame that is not found leaves the text as it
        // was.
        text.erase(key, end + std::string("</dict>").size() - key);
    }
    return text;
}

bool removeFramesFromSheetFile(const std::string& path, const std::vector<std::string>& frames) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream read;
    read << in.rdbuf();
    const std::string text = read.str();
    // All frames are looked up before the file is touched, so a missing one returns false with the
    // sheet unchanged.
    for (const std::string& frame : frames) {
        if (text.find("<key>" + frame + "</key>") == std::string::npos) return false;
    }
    // A new file, never written through a link to the project's own assets.
    if (std::remove(path.c_str()) != 0) return false;
    std::ofstream out(path, std::ios::binary);
    out << sheetWithout(text, frames);
    return static_cast<bool>(out);
}

void GameTest::SetUp() { setUpPlatform(); }

// The platform goes down before its data folder is deleted. A folder given to useAssets() is not
// removed here; the test that made it has to do so.
void GameTest::TearDown() {
    engine::Platform::tearDown();
    engine::GLView::resetGLContextAttrs();
    if (!dataDir_.empty()) removeTree(dataDir_);
}

void GameTest::setUpPlatform(int frameWidth, int frameHeight, engine::LanguageType language, bool newDesign) {
    engine::Platform::tearDown();
    if (!dataDir_.empty()) removeTree(dataDir_);
    dataDir_ = makeTempDir();
    engine::Platform::setUp(engine::Platform::Config{assets_.empty() ? assetsDir() : assets_, dataDir_, language, 1});
    auto& bridge = engine::Platform::get().jni();
    for (const char* m : {"showAdmobJNI", "hideAdmobJNI"}) bridge.registerStaticMethod(game::kHostActivityClass, m, "()V");
    bridge.registerStaticMethod(game::kHostActivityClass, "setAdmobVisibleJNI", "(I)V");
    bridge.registerStaticMethod(game::kHostActivityClass, "setVisibleAdmobJNI", "(Z)V");

    auto* director = engine::Director::getInstance();
    auto* view = engine::GLView::createWithFrameSize(
        "test", engine::Size(static_cast<float>(frameWidth), static_cast<float>(frameHeight)));
    director->setOpenGLView(view);
    // The width is fixed at 320 units, so the default 640 x 960 frame gets scale 640 / 320 = 2 and
    // a visible height of 960 / 2 = 480.
    view->setDesignResolutionSize(320, 480, engine::ResolutionPolicy::FixedWidth);
    const game::ResourceChoice resources =
        game::chooseResources(engine::Size(static_cast<float>(frameWidth), static_cast<float>(frameHeight)));
    director->setContentScaleFactor(resources.contentScaleFactor());
    // The search paths come before the sheets, which are named without their resource folder.
    engine::FileUtils::getInstance()->setSearchPaths({resources.folder, game::kSoundFolder});
    auto* frames = engine::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile(newDesign ? game::kButtonSheetNew : game::kButtonSheet);
    frames->addSpriteFramesWithFile(game::kBlockSheet);
    if (newDesign) engine::Platform::get().settings().setIntegerForKey("isNewDesign", 1);
}

void GameTest::scriptRandom(std::vector<std::uint32_t> numbers) {
    engine::Platform::get().setRandom(std::make_unique<engine::ScriptedRandom>(std::move(numbers)));
}

void GameTest::runFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine::Director::getInstance()->mainLoop();
}

void GameTest::runSeconds(float seconds) { runFrames(engine::secondsToFrames(seconds)); }

void GameTest::tap(float x, float y) {
    engine::Director::getInstance()->getEventDispatcher().dispatchTap(engine::Vec2(x, y));
}

// Null both when no scene runs and when the running scene has no children.
engine::Node* GameTest::runningScreen() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    return scene == nullptr || scene->getChildren().empty() ? nullptr : scene->getChildren().front().get();
}

// A null `layer` still runs a scene, an empty one, and runningScreen() then gives null.
void GameTest::runInScene(engine::Node* layer) {
    engine::Scene* scene = engine::Scene::create();
    if (layer != nullptr) scene->addChild(layer);
    engine::Director::getInstance()->runWithScene(scene);
}

std::string GameTest::readDataFile(const std::string& name) const {
    // The game may still have writes under way; waiting for them lets the test see the finished
    // file. A file that does not exist reads as "".
    engine::waitForPendingWrites();
    std::ifstream in(dataDir_ + "/" + name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void GameTest::writeDataFile(const std::string& name, const std::string& content) const {
    // No write the game handed over may land on it afterwards.
    engine::waitForPendingWrites();
    std::ofstream out(dataDir_ + "/" + name, std::ios::binary | std::ios::trunc);
    out << content;
}

}  // namespace testing_support
