// The board's work per frame on the engine stand-in, with time advanced
// frame by frame: the construction of a new board at the last level of each
// set, and one whole move with a removal and a cascade on a full board.
//
// Each benchmark reports the heaviest frame and the mean frame in
// microseconds; the frame budget at 60 frames a second is 16.7 ms.
#include <benchmark/benchmark.h>
#include <ftw.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "app/app_delegate.h"
#include "board/block_records.h"
#include "board/levels.h"
#include "common/level_sets.h"
#include "common/pictures.h"
#include "engine/collections.h"
#include "engine/director.h"
#include "engine/events.h"
#include "engine/file_utils.h"
#include "engine/file_writer.h"
#include "engine/platform.h"
#include "engine/settings_store.h"
#include "engine/sprite.h"

namespace {

using Clock = std::chrono::steady_clock;

// Wall-clock and thread CPU time, in microseconds. The CPU time leaves out
// any wait (the durable writes themselves run on the file service's
// writer thread, beside the frame).
struct Stamp {
    Clock::time_point wall = Clock::now();
    double cpu = threadCpu();
    static double threadCpu() {
        timespec t{};
        ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
    }
};
struct FrameTime {
    double wall = 0;
    double cpu = 0;
    FrameTime& operator+=(const FrameTime& o) {
        wall += o.wall;
        cpu += o.cpu;
        return *this;
    }
};
FrameTime since(const Stamp& start) {
    const Stamp now;
    return FrameTime{std::chrono::duration<double, std::micro>(now.wall - start.wall).count(), now.cpu - start.cpu};
}

// The platform as the start-up leaves it: a 640 x 960 frame (window
// 320 x 480), the iphonehd folder at scale 2, the sheets loaded, every
// random draw 0.
class Stage {
public:
    Stage() {
        // A fresh folder inside DRAVOMEL_BENCH_DATA when it is set (a real
        // disk, say), else in memory where the machine has /dev/shm. Every
        // save ends with a durable write (flushed to disk, then renamed),
        // which the file service's writer does beside the frame.
        const char* chosen = std::getenv("DRAVOMEL_BENCH_DATA");
        std::string pattern = chosen != nullptr && *chosen != '\0' ? std::string(chosen) + "/dravomel-bench-XXXXXX"
                              : ::access("/dev/shm", W_OK) == 0     ? "/dev/shm/dravomel-bench-XXXXXX"
                                                                    : "/tmp/dravomel-bench-XXXXXX";
        if (chosen != nullptr && *chosen != '\0') engine::makeDirectories(chosen);
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::fprintf(stderr, "cannot make a data folder %s\n", pattern.c_str());
            std::abort();
        }
        dataDir_ = pattern;
        engine::Platform::setUp(engine::Platform::Config{DRAVOMEL_ASSETS_DIR, dataDir_, engine::LanguageType::English, 1});
        engine::Platform::get().setRandom(std::make_unique<engine::ScriptedRandom>(std::vector<std::uint32_t>{0}));
        auto* director = engine::Director::getInstance();
        const engine::Size frame(640, 960);
        director->setOpenGLView(engine::GLView::createWithFrameSize("bench", frame));
        director->getOpenGLView()->setDesignResolutionSize(320, 480, engine::ResolutionPolicy::FixedWidth);
        const game::ResourceChoice resources = game::chooseResources(frame);
        director->setContentScaleFactor(resources.contentScaleFactor());
        engine::FileUtils::getInstance()->setSearchPaths({resources.folder, game::kSoundFolder});
        auto* frames = engine::SpriteFrameCache::getInstance();
        frames->addSpriteFramesWithFile(game::kButtonSheet);
        frames->addSpriteFramesWithFile(game::kBlockSheet);
        engine::Platform::get().settings().setIntegerForKey("Sound", 1);
    }
    ~Stage() {
        engine::Platform::tearDown();
        ::nftw(dataDir_.c_str(), [](const char* p, const struct stat*, int, struct FTW*) { return ::remove(p); }, 16,
               FTW_DEPTH | FTW_PHYS);
    }

private:
    std::string dataDir_;
};

// One line per benchmark, printed after the run; a benchmark runs more
// than once while its iteration count is found, and the last run counts.
std::map<std::string, std::string>& summary() {
    static std::map<std::string, std::string> lines;
    return lines;
}

// The frames of every iteration: the mean frame, and the heaviest frame of
// each iteration, of which the median is reported (a single worst frame
// over thousands of iterations measures the machine's hiccups, so it is
// reported apart).
class Frames {
public:
    void startIteration() { heaviest_.push_back(FrameTime{}); }
    void add(const FrameTime& t) {
        FrameTime& h = heaviest_.back();
        h.wall = std::max(h.wall, t.wall);
        h.cpu = std::max(h.cpu, t.cpu);
        worst_ = std::max(worst_, t.wall);
        sum_ += t;
        ++count_;
    }
    void report(benchmark::State& state, const std::string& what) const {
        const double wall = median(&FrameTime::wall);
        const double cpu = median(&FrameTime::cpu);
        state.counters["heaviest_wall_us"] = wall;
        state.counters["heaviest_cpu_us"] = cpu;
        state.counters["mean_wall_us"] = count_ ? sum_.wall / static_cast<double>(count_) : 0;
        state.counters["mean_cpu_us"] = count_ ? sum_.cpu / static_cast<double>(count_) : 0;
        state.counters["worst_wall_us"] = worst_;
        state.counters["cpu_budget_pct"] = cpu / 16667.0 * 100.0;
        char line[256];
        std::snprintf(line, sizeof line,
                      "%-44s heaviest frame %7.1f us wall, %7.1f us cpu (%.2f%% of 16.7 ms); mean frame %5.2f us cpu",
                      what.c_str(), wall, cpu, cpu / 16667.0 * 100.0,
                      count_ ? sum_.cpu / static_cast<double>(count_) : 0);
        summary()[what] = line;
    }

private:
    double median(double FrameTime::* of) const {
        std::vector<double> v;
        for (const FrameTime& h : heaviest_) v.push_back(h.*of);
        if (v.empty()) return 0;
        std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
        return v[v.size() / 2];
    }
    std::vector<FrameTime> heaviest_;
    FrameTime sum_;
    long count_ = 0;
    double worst_ = 0;
};

engine::Scene* runningScene() { return engine::Director::getInstance()->getRunningScene(); }

game::Levels* runningBoard() {
    engine::Scene* scene = runningScene();
    if (scene == nullptr) return nullptr;
    for (const auto& child : scene->getChildren()) {
        if (auto* board = dynamic_cast<game::Levels*>(child.get())) return board;
    }
    return nullptr;
}

// Opens a board the way a screen does: made in a handler, pushed over the
// screen below, shown at the end of the next frame. Returns the time of
// that frame, the construction included. The board of the previous
// iteration is popped first, outside the measured frame, since the game
// never tears a board down while it opens the next one.
FrameTime openBoardFrame() {
    auto* director = engine::Director::getInstance();
    if (runningScene() == nullptr) director->runWithScene(engine::Scene::create());
    if (director->getSceneCount() > 1) {
        director->popScene();
        director->mainLoop();
    }
    const Stamp start;
    director->pushScene(game::Levels::createScene());
    director->mainLoop();
    return since(start);
}

FrameTime oneFrame() {
    const Stamp start;
    engine::Director::getInstance()->mainLoop();
    return since(start);
}

void BM_NewBoardAtTheLastLevel(benchmark::State& state) {
    Stage stage;
    const game::LevelSetInfo* set = game::levelSetInfo(static_cast<int>(state.range(0)));
    engine::SettingsStore& store = engine::Platform::get().settings();
    store.setIntegerForKey("Status", set->id);
    store.setIntegerForKey(set->currentLevelKey, set->levelCount);
    Frames frames;
    for (auto _ : state) {
        // The frame that builds the board, then a second of play without taps.
        frames.startIteration();
        const FrameTime build = openBoardFrame();
        frames.add(build);
        for (int i = 0; i < 60; ++i) frames.add(oneFrame());
        state.SetIterationTime(build.wall / 1e6);
    }
    const std::string label = std::string(set->currentLevelKey) + " " + std::to_string(set->levelCount) + ", " +
                              std::to_string(runningBoard()->dynamicBlocks->count()) + " board blocks";
    frames.report(state, "new board, " + label);
    state.SetLabel(label);
}
BENCHMARK(BM_NewBoardAtTheLastLevel)->Arg(0)->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A full board: a checkerboard of two colours that never groups, an empty
// column 4 below row 5, two reds either side of (4, 5) and three launched
// blocks that the removal sets moving.
const char* const kFullBoard[] = {
    "gbgbgbgbgb",  // row 9
    "bgbgbgbgbg",
    "gbgbgbgbgb",
    "bgbgbgbgbg",
    "gbBr.r....",  // row 5: the launched blue goes right, out of the board
    "gbgb.Gbgbg",  // row 4: the launched green goes up into (5, 5)
    "bgbg.gbgbg",
    "gbgb.bgbgb",
    "bgbg.gbgbg",
    "gbgb.bgbgb",  // row 0
};
constexpr const char* kLaunchedLetters[] = {"R", "T"};  // blue, green

void placeFullBoard(game::Levels& board) {
    // Off the board with the level's own blocks.
    const std::vector<engine::RefPtr<engine::Ref>> old = board.dynamicBlocks->items();
    for (const auto& item : old) board.removeChild(static_cast<engine::Node*>(item.get()), true);
    board.dynamicBlocks->removeAllObjects();
    constexpr char letters[] = "ropgbnk";
    for (int line = 0; line < 10; ++line) {
        const int row = 9 - line;
        for (int column = 0; column < 10; ++column) {
            const char c = kFullBoard[line][column];
            if (c == '.') continue;
            const bool launched = c == 'B' || c == 'G';
            const char lower = static_cast<char>(launched ? c - 'A' + 'a' : c);
            game::BlockRecord record;
            record.color = static_cast<int>(std::string(letters).find(lower)) + 1;
            record.vector = launched ? kLaunchedLetters[c == 'G'] : game::letter::kFixed;
            record.isMoving = launched;
            const int tag = ++board.tagCounter;
            engine::Sprite* block = engine::Sprite::createWithSpriteFrameName(
                launched ? game::arrowFrame(record.color, record.vector) : game::blockFrame(record.color));
            block->setPosition(game::cellCentre(board.gridOrigin, board.blockSize, column, row));
            board.addChild(block, 1, tag);
            board.dynamicBlocks->addObject(block);
            game::writeRecord(*board.blockRecords, tag, record);
        }
    }
    board.Static_isMoving();
}

void BM_WholeMoveWithRemovalAndCascade(benchmark::State& state) {
    Stage stage;
    Frames frames;
    int score = 0;
    int moveFrames = 0;
    std::size_t left = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A move takes 72 frames, 1.2 s of play: long before the next one
        // the disk has written the files of the last, even a slow phone's.
        // The bench plays its moves back to back, hundreds a second, so it
        // lets the writer catch up here, outside the frames, as play would;
        // otherwise the writes would back up until a hand-over has to wait.
        // The writes of this iteration's setup and of its save go on beside
        // the measured frames.
        engine::waitForPendingWrites();
        // Every iteration plays the same move on a level with nothing saved.
        const game::LevelSetInfo& beginner = *game::levelSetInfo(game::kBeginner);
        engine::Platform::get().settings().setIntegerForKey(game::levelKeys(beginner, 1).score, 0);
        game::emptySavedBoard(beginner);
        openBoardFrame();
        game::Levels* board = runningBoard();
        placeFullBoard(*board);
        const engine::Vec2 front = board->geometry().queueSlot(game::Queue::Bottom, 4, true);
        state.ResumeTiming();

        // The tap is handled between frames; it counts to the first frame.
        frames.startIteration();
        const Stamp start;
        engine::Director::getInstance()->getEventDispatcher().dispatchTap(front);
        FrameTime first = since(start);
        first += oneFrame();
        frames.add(first);
        FrameTime move = first;
        moveFrames = 1;
        for (; board->boardBusy && moveFrames < 600; ++moveFrames) {
            const FrameTime t = oneFrame();
            frames.add(t);
            move += t;
        }
        score = board->levelScore;
        left = board->dynamicBlocks->count();
        state.SetIterationTime(move.wall / 1e6);
    }
    const std::string label = std::to_string(moveFrames) + " frames, score " + std::to_string(score) + ", " +
                              std::to_string(left) + " board blocks left";
    frames.report(state, "whole move, " + label);
    state.SetLabel(label);
}
BENCHMARK(BM_WholeMoveWithRemovalAndCascade)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // On standard error, so that a JSON report on standard output stays whole.
    std::fprintf(stderr, "\nWork per frame (median over iterations of each iteration's heaviest frame):\n");
    for (const auto& entry : summary()) std::fprintf(stderr, "%s\n", entry.second.c_str());
    return 0;
}
