#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/platform.h"

namespace testing_support {

// A fresh engine and platform for each test: an empty temporary data
// folder, the project's assets, a 640 x 960 frame (window 320 x 480), the
// iphonehd folder at scale 2 and the sheets of the chosen design, as the
// start-up leaves them. The host activity offers the four banner methods.
class GameTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Sets the platform up again with another frame, language or design.
    void setUpPlatform(int frameWidth = 640, int frameHeight = 960,
                       engine::LanguageType language = engine::LanguageType::English, bool newDesign = false);
    // The assets the next setUpPlatform() takes: a damaged copy, say. The
    // project's own by default.
    void useAssets(const std::string& root) { assets_ = root; }

    // Replaces the random source with fixed numbers, handed out in order.
    void scriptRandom(std::vector<std::uint32_t> numbers);

    // Runs whole frames of the frame loop.
    void runFrames(int frames);
    void runSeconds(float seconds);
    void tap(float x, float y);

    // Puts `layer` as the only child of a new scene and runs it (no
    // transition), as the start-up does with the first screen.
    void runInScene(engine::Node* layer);
    // The only child of the running scene: the screen on top (null when none).
    static engine::Node* runningScreen();

    engine::SettingsStore& settings() { return engine::Platform::get().settings(); }
    // Platform calls since the last take ("sound click.wav", "jni …").
    std::vector<std::string> takeCalls() { return engine::Platform::get().calls().take(); }
    std::string dataDir() const { return dataDir_; }
    std::string readDataFile(const std::string& name) const;
    void writeDataFile(const std::string& name, const std::string& content) const;

private:
    std::string dataDir_;
    std::string assets_;
};

std::string assetsDir();
// A new empty temporary folder.
std::string makeTempDir();
void removeTree(const std::string& path);

// A copy of the project's assets in a new temporary folder, without the
// files at `removed` (paths inside the assets); empty when one of them was
// not there.
std::string copyAssetsWithout(const std::vector<std::string>& removed);

// A sprite sheet's text without the entries of `frames`, as a sheet that
// lacks them would be.
std::string sheetWithout(const std::string& sheet, const std::vector<std::string>& frames);
// Rewrites the sheet file at `path` without `frames`; false when one was not
// there.
bool removeFramesFromSheetFile(const std::string& path, const std::vector<std::string>& frames);

}  // namespace testing_support
