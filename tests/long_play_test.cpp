// Board after board in one session: what the player left behind is released,
// so the live objects and the scene stack come back to the same figures.
#include <gtest/gtest.h>

#include <dirent.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "board/levels.h"
#include "engine/director.h"
#include "engine/file_writer.h"
#include "screens/title_screens.h"
#include "tests/game_test.h"

namespace {

using game::BoardRules;

class LongPlay : public testing_support::GameTest {
protected:
    static engine::Director& director() { return *engine::Director::getInstance(); }

    static engine::Node* topScreen() { return runningScreen(); }

    static BoardRules* topBoard() { return dynamic_cast<BoardRules*>(topScreen()); }

    // Every file of the data folder with its bytes.
    std::map<std::string, std::string> dataFiles() const {
        // A write still under way has a temporary file in the folder.
        engine::waitForPendingWrites();
        std::map<std::string, std::string> files;
        if (DIR* dir = ::opendir(dataDir().c_str())) {
            while (const dirent* entry = ::readdir(dir)) {
                const std::string name = entry->d_name;
                if (name != "." && name != "..") files[name] = readDataFile(name);
            }
            ::closedir(dir);
        }
        return files;
    }

    // Runs frames and answers whether they made the scene stack smaller.
    // Frames that release screens, and with `always` any frames, write no
    // file and play no sound.
    bool runChecked(int frames, bool always) {
        takeCalls();
        const auto files = dataFiles();
        const std::size_t depth = director().getSceneCount();
        runFrames(frames);
        const bool released = director().getSceneCount() < depth;
        if (released || always) {
            EXPECT_TRUE(takeCalls().empty()) << "released screens play nothing";
            EXPECT_EQ(dataFiles(), files) << "released screens write nothing";
        }
        return released;
    }

    // Presses on the screen on top and runs frames until the screen it
    // opens has come in, then the frames that free what it released.
    void open(const std::function<void()>& press) {
        press();
        bool started = false;
        bool released = false;
        for (int frame = 0; frame < 120 && !(started && !director().isInTransition()); ++frame) {
            released = runChecked(1, false) || released;
            started = started || director().isInTransition();
        }
        ASSERT_TRUE(started) << "no new screen";
        EXPECT_TRUE(released);
        runChecked(2, true);
    }

    // One of each way to a new board: the load button, the end panel's next
    // board, the menu button then the title's Play button.
    template <class Title>
    void round() {
        open([] { topBoard()->goLoad(nullptr); });
        open([] {
            BoardRules* board = topBoard();
            board->endShown = true;  // as the level end leaves it
            board->goExit(nullptr);
        });
        open([] { topBoard()->goMenu(nullptr); });
        ASSERT_NE(dynamic_cast<Title*>(topScreen()), nullptr);
        open([] { static_cast<Title*>(topScreen())->goPlay(nullptr); });
        ASSERT_NE(topBoard(), nullptr);
    }

    template <class Title>
    void playManyBoards() {
        runInScene(Title::create());
        open([] { static_cast<Title*>(topScreen())->goPlay(nullptr); });
        ASSERT_NE(topBoard(), nullptr);
        round<Title>();  // caches and first-use state settle
        const long live = engine::Ref::liveCount();
        for (int r = 0; r < 6; ++r) {
            SCOPED_TRACE("round " + std::to_string(r));
            round<Title>();
            EXPECT_EQ(director().getSceneCount(), 1u);
            EXPECT_EQ(engine::Ref::liveCount(), live);
            EXPECT_EQ(engine::AutoreleasePool::size(), 0u);
        }
    }
};

TEST_F(LongPlay, ClassicBoardsInARowKeepTheSameFigures) { playManyBoards<game::HelloWorld>(); }

TEST_F(LongPlay, NewDesignBoardsInARowKeepTheSameFigures) {
    setUpPlatform(640, 960, engine::LanguageType::English, true);
    playManyBoards<game::HelloWorldN>();
}

}  // namespace
