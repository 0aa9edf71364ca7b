// The check that refuses saved boards no save can write, against the saves
// of real play and against such boards.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <set>
#include <string>

#include "board/board_rules.h"
#include "board/levels.h"
#include "board/saved_board.h"
#include "common/level_sets.h"
#include "engine/collections.h"
#include "engine/plist.h"
#include "tests/board_fixture.h"
#include "tests/board_support.h"

namespace {

using game::Queue;

std::set<int> tagsOf(const engine::Array& blocks) {
    std::set<int> tags;
    for (const engine::Sprite* b : testing_support::blocksOf(blocks)) tags.insert(b->getTag());
    return tags;
}

void set(engine::Dictionary& d, int tag, const char* field, const std::string& value) {
    d.setObject(engine::String::create(value), game::recordKey(tag, field));
}

void move(engine::Dictionary& d, int tag, const engine::Vec2& to) {
    set(d, tag, "X", std::to_string(to.x));
    set(d, tag, "Y", std::to_string(to.y));
}

engine::Vec2 placeOf(const engine::Dictionary& d, int tag) {
    return engine::Vec2(d.valueForKey(game::recordKey(tag, "X"))->floatValue(),
                        d.valueForKey(game::recordKey(tag, "Y"))->floatValue());
}

// The tag of the entry with `vector`; 0 when there is none.
int tagWithVector(const engine::Dictionary& d, const char* vector) {
    for (const int i : game::savedEntryNumbers(d)) {
        const int tag = d.valueForKey("dictag" + std::to_string(i))->intValue();
        if (d.valueForKey(game::recordKey(tag, game::field::kVector))->str() == vector) return tag;
    }
    return 0;
}

// The entry number that names `tag`.
std::string entryOf(const engine::Dictionary& d, int tag) {
    for (const int i : game::savedEntryNumbers(d)) {
        if (d.valueForKey("dictag" + std::to_string(i))->intValue() == tag) return std::to_string(i);
    }
    return "";
}

class PlayedSaves : public testing_support::BoardFixture {};

// Launches from front slots picked at random, an undo after some of those
// that removed nothing, on every set, in both designs, on windows whose
// centre has a fraction, with an odd cell size and with the tablet's 44
// points: every save written, each after a promotion of the preview, is
// restorable, and the last one is restored.
TEST_F(PlayedSaves, EverySaveOfPlayIsRestorable) {
    const struct {
        int set;
        bool newDesign;
        int frameHeight;
        const char* cellPixels = "44";  // 22 points at the phones' scale 2
        int frameWidth = 640;
    } cases[] = {
        {game::kBeginner, false, 960}, {game::kExpert, true, 960},   {game::kMaster, false, 962},
        {game::kBeginner, true, 1137}, {game::kExpert, false, 1137}, {game::kMaster, true, 962},
        {game::kBeginner, false, 961, "46"}, {game::kExpert, true, 1136, "46"},
        // The tablet's folder at scale 1: a window 427 points high, whose
        // centre has a fraction, and queues reaching below and beside it.
        {game::kBeginner, false, 2048, "44", 1536}, {game::kMaster, true, 2048, "44", 1536},
        {game::kExpert, false, 2048, "44", 1536},
    };
    int saves = 0, edgeExits = 0, undos = 0, tabletSaves = 0, restoredBoards = 0;
    for (const auto& c : cases) {
        setUpPlatform(c.frameWidth, c.frameHeight, engine::LanguageType::English, c.newDesign);
        ASSERT_TRUE(testing_support::loadMeasureFrame(dataDir(), c.cellPixels));
        const game::LevelSetInfo& set = *game::levelSetInfo(c.set);
        settings().setIntegerForKey("Status", c.set);
        settings().setIntegerForKey(set.currentLevelKey, 4);
        board = c.newDesign ? static_cast<game::BoardRules*>(game::LevelsN::create()) : game::Levels::create();
        ASSERT_NE(board, nullptr);
        runInScene(&board->boardNode());
        std::mt19937 pick(static_cast<unsigned>(c.frameHeight + c.set));
        std::string lastSave = readDataFile(set.savedBoardFile);
        for (int move = 0; move < 150 && !board->endShown; ++move) {
            const std::set<int> onBoard = tagsOf(*board->dynamicBlocks);
            const engine::Sprite* front =
                queueBlock(static_cast<Queue>(pick() % 4), static_cast<int>(pick() % 10), true);
            if (front == nullptr) continue;
            tapOn(front);
            ASSERT_GE(runUntilIdle(), 0);
            if (board->undoTag != 0 && pick() % 3 == 0) {
                board->goUndo(nullptr);
                runFrames(30);
                ++undos;
            } else {
                for (const int tag : tagsOf(*board->staticBlocks)) edgeExits += static_cast<int>(onBoard.count(tag));
            }
            const std::string file = readDataFile(set.savedBoardFile);
            if (file == lastSave) continue;
            lastSave = file;
            ++saves;
            if (board->blockSize == 44) ++tabletSaves;
            engine::RefPtr<engine::Dictionary> saved(engine::Dictionary::create());
            ASSERT_TRUE(engine::plist::readDictionaryText(file, *saved));
            EXPECT_TRUE(game::savedBoardIsSound(*saved, board->geometry()))
                << "set " << c.set << ", frame height " << c.frameHeight << ", move " << move << "\n" << file;
            const int next = tagWithVector(*saved, game::letter::kNext);
            EXPECT_EQ(placeOf(*saved, next), board->geometry().promotedPreviewPlace()) << "move " << move;
        }
        // The construction restores the last save, as the load button would.
        const engine::RefPtr<engine::Dictionary> last(engine::Dictionary::createWithContentsOfFile(
            dataDir() + "/" + set.savedBoardFile));
        if (board->endShown || last->count() == 0) continue;
        const int savedTags = last->valueForKey("max_tag")->intValue();
        board->goLoad(nullptr);
        runFrames(30);
        auto* restored = dynamic_cast<game::BoardRules*>(runningScreen());
        ASSERT_NE(restored, nullptr);
        EXPECT_EQ(restored->tagCounter, savedTags) << "set " << c.set << ", frame height " << c.frameHeight;
        ++restoredBoards;
    }
    // The play reached what the check must accept.
    EXPECT_GT(saves, 20);
    EXPECT_GT(tabletSaves, 3);
    EXPECT_GT(restoredBoards, 5);
    EXPECT_GT(edgeExits, 0);
    EXPECT_GT(undos, 0);
}

// A block that leaves the board into line 0 of a queue takes the cell
// formula's places, which lie one point from the new board's slots for the
// top and right queues with odd cells, and for the bottom queue on the
// tablet (its slots lie below the window, where truncation rounds up): the
// save of that move is restored, on phones' 22 and 23 points and the
// tablet's 44.
TEST_F(PlayedSaves, AnEdgeExitIntoLineZeroIsRestored) {
    const struct {
        int frameWidth, frameHeight;
        const char* cellPixels;
    } screens[] = {{640, 960, "44"}, {640, 961, "46"}, {1536, 2048, "44"}};
    const struct {
        const char* letter;
        int column, row;  // the leaving block; a fixed block lies behind it
        int fixedColumn, fixedRow;
    } exits[] = {
        {"T", 0, 5, 0, 2}, {"B", 0, 4, 0, 8}, {"R", 3, 0, 1, 0}, {"L", 6, 0, 8, 0},
    };
    for (const auto& screen : screens) {
        for (const auto& exit : exits) {
            SCOPED_TRACE(std::string(exit.letter) + " at frame height " + std::to_string(screen.frameHeight));
            setUpPlatform(screen.frameWidth, screen.frameHeight);
            ASSERT_TRUE(testing_support::loadMeasureFrame(dataDir(), screen.cellPixels));
            openBoard<game::Levels>();
            clearBoard();
            placeBlocks({"g"}, "T", exit.fixedRow, exit.fixedColumn);
            placeBlocks({"B"}, exit.letter, exit.row, exit.column);
            const engine::Sprite* leaving = blockAt(exit.column, exit.row);
            board->boardBusy = true;
            board->DelMeEnd(nullptr);  // a removal ended: the cascade runs
            ASSERT_GE(runUntilIdle(), 0);
            ASSERT_TRUE(board->staticBlocks->containsObject(leaving));
            const engine::RefPtr<engine::Dictionary> saved(
                engine::Dictionary::createWithContentsOfFile(dataDir() + "/begin.plist"));
            EXPECT_TRUE(game::savedBoardIsSound(*saved, board->geometry()));
            const auto again = testing_support::makeBoard<game::Levels>();
            EXPECT_EQ(again->tagCounter, saved->valueForKey("max_tag")->intValue());
        }
    }
}

// The tag counter of the saved board: a new board never reaches it.
constexpr int kSavedTagCounter = 777;

class ImpossibleSaves : public testing_support::GameTest {
protected:
    // What the save of a fresh Beginner board writes; `geometry` receives
    // the board's layout.
    engine::RefPtr<engine::Dictionary> realSave(game::BoardGeometry* geometry = nullptr) {
        {
            auto board = testing_support::makeBoard<game::Levels>();
            board->tagCounter = kSavedTagCounter;
            board->goSaveLevel();
            if (geometry != nullptr) *geometry = board->geometry();
        }
        engine::RefPtr<engine::Dictionary> saved(engine::Dictionary::create());
        engine::plist::readDictionaryText(readDataFile("begin.plist"), *saved);
        return saved;
    }

    // Writes `file` as the set's file, builds a board on it and reports
    // whether the board was restored; the file must stay as it was.
    bool restoresFile(const std::string& file) {
        writeDataFile("begin.plist", file);
        auto board = testing_support::makeBoard<game::Levels>();
        EXPECT_EQ(readDataFile("begin.plist"), file);
        return board && board->tagCounter == kSavedTagCounter;
    }
    bool restores(const engine::Dictionary& saved) { return restoresFile(engine::plist::writeDictionaryText(saved)); }
};

void setCount(engine::Dictionary& d, const char* count) { d.setObject(engine::String::create(count), "count"); }

engine::Vec2 shifted(const engine::Vec2& place, float dx, float dy) { return engine::Vec2(place.x + dx, place.y + dy); }

// The tag of the file's last entry.
int lastTag(const engine::Dictionary& d) {
    return d.valueForKey("dictag" + d.valueForKey("count")->str())->intValue();
}

// Each case changes one entry of a real save, on a phone's 22-point cells
// and on the tablet's 44 (its window centre has a fraction, and the bottom
// queue's edge-exit places lie one point below the new board's slots).
// New-board tags: the bottom queue's back slots 1 to 10 and front slots 11 to
// 20 (line = tag - 1 and tag - 11), the first five board blocks 81 to 85.
TEST_F(ImpossibleSaves, EachGivesANewBoardAndLeavesTheFile) {
    using Change = std::function<void(engine::Dictionary&, const game::BoardGeometry&)>;
    auto freeCell = [](const game::BoardGeometry& g) { return game::cellCentre(g.gridOrigin(), g.blockSize, 0, 0); };
    auto exitSlot = [](const game::BoardGeometry& g, int row) {
        return game::cellCentre(g.gridOrigin(), g.blockSize, 0, row);
    };
    const struct {
        const char* name;
        Change change;
        bool restored;
    } cases[] = {
        {"as saved", [](engine::Dictionary&, const game::BoardGeometry&) {}, true},
        {"board block far right", [](engine::Dictionary& d, auto&) { set(d, 81, "X", "2147483648.000000"); }, false},
        {"board block far away", [](engine::Dictionary& d, auto&) { move(d, 81, engine::Vec2(-5000, 99999)); }, false},
        {"two board blocks on one cell", [](engine::Dictionary& d, auto&) { move(d, 82, placeOf(d, 81)); }, false},
        {"board block between cells",
         [](engine::Dictionary& d, auto&) { move(d, 81, shifted(placeOf(d, 81), 11, 0)); }, false},
        {"board block one point right of its cell",
         [](engine::Dictionary& d, auto&) { move(d, 81, shifted(placeOf(d, 81), 1, 0)); }, false},
        {"board block three points below its cell",
         [](engine::Dictionary& d, auto&) { move(d, 81, shifted(placeOf(d, 81), 0, -3)); }, false},
        {"board block half a point off",
         [](engine::Dictionary& d, auto&) { move(d, 81, shifted(placeOf(d, 81), 0.5f, 0)); }, false},
        // As near as the writer's rounding, but the load takes the integer
        // part: one point left of the cell.
        {"board block a little below its cell's number",
         [](engine::Dictionary& d, auto&) { move(d, 81, shifted(placeOf(d, 81), -0.005f, 0)); }, false},
        {"board block a little above its cell's number",
         [](engine::Dictionary& d, auto&) { move(d, 81, shifted(placeOf(d, 81), 0.005f, 0)); }, true},
        {"board block beside the grid",
         [](engine::Dictionary& d, auto& g) { move(d, 81, game::cellCentre(g.gridOrigin(), g.blockSize, 10, 3)); },
         false},
        {"two queue blocks in one slot",
         [](engine::Dictionary& d, auto& g) { move(d, 12, g.queueSlot(Queue::Bottom, 0, true)); }, false},
        {"queue block one point off its slot",
         [](engine::Dictionary& d, auto&) { move(d, 11, shifted(placeOf(d, 11), 0, 1)); }, false},
        {"queue line where an edge exit puts it",
         [&](engine::Dictionary& d, auto& g) {
             move(d, 11, exitSlot(g, -1));
             move(d, 1, exitSlot(g, -2));
         },
         true},
        {"queue block one point beyond where an edge exit puts it",
         [&](engine::Dictionary& d, auto& g) { move(d, 11, shifted(exitSlot(g, -1), 0, -1)); }, false},
        {"queue slot empty, its block on the board",
         [&](engine::Dictionary& d, auto& g) {
             d.setObject(engine::String::create("dyn"), "dictip" + entryOf(d, 11));
             move(d, 11, freeCell(g));
         },
         false},
        {"queue block on a cell", [&](engine::Dictionary& d, auto& g) { move(d, 11, freeCell(g)); }, false},
        {"queue block of another queue's letter",
         [](engine::Dictionary& d, auto&) { set(d, 11, game::field::kVector, "B"); }, false},
        {"back block marked front", [](engine::Dictionary& d, auto&) { set(d, 2, game::field::kFront, "1"); }, false},
        {"front block marked back", [](engine::Dictionary& d, auto&) { set(d, 12, game::field::kFront, "0"); }, false},
        {"fixed block in a queue slot",
         [](engine::Dictionary& d, auto&) { set(d, 12, game::field::kVector, "X"); }, false},
        {"next preview off its place",
         [&](engine::Dictionary& d, auto& g) { move(d, tagWithVector(d, "Z"), freeCell(g)); }, false},
        {"next preview where a promotion puts it",
         [](engine::Dictionary& d, auto& g) { move(d, tagWithVector(d, "Z"), g.promotedPreviewPlace()); }, true},
        {"next preview between its two places",
         [](engine::Dictionary& d, auto& g) {
             const engine::Vec2 a = g.nextPreviewPlace(), b = g.promotedPreviewPlace();
             move(d, tagWithVector(d, "Z"), engine::Vec2((a.x + b.x) / 2, a.y));
         },
         false},
        {"next preview a point beside the promoted place",
         [](engine::Dictionary& d, auto& g) {
             move(d, tagWithVector(d, "Z"), shifted(g.promotedPreviewPlace(), 1, 0));
         },
         false},
        {"next preview 0.02 off",
         [](engine::Dictionary& d, auto& g) { move(d, tagWithVector(d, "Z"), shifted(g.nextPreviewPlace(), 0.02f, 0)); },
         false},
        {"preview after next at the next's place",
         [](engine::Dictionary& d, auto& g) { move(d, tagWithVector(d, "Z1"), g.nextPreviewPlace()); }, false},
        {"preview after next a point below its place",
         [](engine::Dictionary& d, auto& g) {
             move(d, tagWithVector(d, "Z1"), shifted(g.afterNextPreviewPlace(), 0, -1));
         },
         false},
        // No save marks a preview front; promoted into a back slot, the mark
        // would give that block an arrow.
        {"next preview marked front",
         [](engine::Dictionary& d, auto&) { set(d, tagWithVector(d, "Z"), game::field::kFront, "1"); }, false},
        {"preview after next marked front",
         [](engine::Dictionary& d, auto&) { set(d, tagWithVector(d, "Z1"), game::field::kFront, "1"); }, false},
        {"count one below the entries", [](engine::Dictionary& d, auto&) { setCount(d, "86"); }, false},
        {"count one above the entries", [](engine::Dictionary& d, auto&) { setCount(d, "88"); }, false},
        {"a key beside the entries",
         [](engine::Dictionary& d, auto&) { d.setObject(engine::String::create("1"), "tag9999_Color"); }, false},
        // The last entry only: the checks walk every entry.
        {"last entry one point off its cell",
         [](engine::Dictionary& d, auto&) { move(d, lastTag(d), shifted(placeOf(d, lastTag(d)), 0, 1)); }, false},
        {"last entry's colour 8", [](engine::Dictionary& d, auto&) { set(d, lastTag(d), game::field::kColor, "8"); },
         false},
        {"last entry's direction unknown",
         [](engine::Dictionary& d, auto&) { set(d, lastTag(d), game::field::kVector, "Q"); }, false},
        {"last entry on the cell of the one before",
         [](engine::Dictionary& d, auto&) { move(d, lastTag(d), placeOf(d, lastTag(d) - 1)); }, false},
    };
    const struct {
        int frameWidth, frameHeight;
        int blockSize;
    } screens[] = {{640, 960, 22}, {1536, 2048, 44}};
    for (const auto& screen : screens) {
        setUpPlatform(screen.frameWidth, screen.frameHeight);
        ASSERT_TRUE(testing_support::loadMeasureFrame(dataDir(), "44"));
        game::BoardGeometry g;
        const engine::RefPtr<engine::Dictionary> base = realSave(&g);
        ASSERT_EQ(g.blockSize, screen.blockSize);
        ASSERT_EQ(base->valueForKey("count")->intValue(), 87);
        ASSERT_EQ(lastTag(*base), 85);
        for (const auto& c : cases) {
            engine::RefPtr<engine::Dictionary> saved(engine::Dictionary::create());
            engine::plist::readDictionaryText(engine::plist::writeDictionaryText(*base), *saved);
            c.change(*saved, g);
            EXPECT_EQ(restores(*saved), c.restored) << c.name << ", " << g.blockSize << "-point cells";
        }
    }
}

// The file a save writes, with one key given twice: new board, whichever of
// the two would be read.
TEST_F(ImpossibleSaves, AKeyGivenTwiceGivesANewBoardAndLeavesTheFile) {
    const std::string file = engine::plist::writeDictionaryText(*realSave());
    ASSERT_TRUE(restoresFile(file));
    const std::string open = "<dict>\n";
    const std::size_t first = file.find(open);
    ASSERT_NE(first, std::string::npos);
    const struct {
        const char* key;
        const char* value;  // the earlier value: the real one comes after it
    } cases[] = {
        {"count", "87"}, {"max_tag", "777"}, {"dictag87", "85"}, {"tag81_X", "149.000000"},
        {"tag85_isCheckContact", "NO"}, {"count", "86"},
    };
    for (const auto& c : cases) {
        std::string twice = file;
        twice.insert(first + open.size(),
                     std::string("\t<key>") + c.key + "</key>\n\t<string>" + c.value + "</string>\n");
        EXPECT_FALSE(restoresFile(twice)) << c.key << " given twice";
    }
}

// 30,000 blocks on one cell, about 13 MB: refused before any of them is
// looked at.
TEST_F(ImpossibleSaves, ThirtyThousandBlocksOnOneCellGiveANewBoard) {
    engine::RefPtr<engine::Dictionary> saved = realSave();
    const int count = 30000;
    const engine::Vec2 cell = placeOf(*saved, 81);
    for (int i = 88; i <= count; ++i) {
        const int tag = 1000 + i;
        saved->setObject(engine::String::create(std::to_string(tag)), "dictag" + std::to_string(i));
        saved->setObject(engine::String::create("dyn"), "dictip" + std::to_string(i));
        move(*saved, tag, cell);
        set(*saved, tag, game::field::kColor, "1");
        set(*saved, tag, game::field::kFront, "0");
        set(*saved, tag, game::field::kVector, "X");
        set(*saved, tag, game::field::kIsMoving, "NO");
        set(*saved, tag, game::field::kIsCheckContact, "NO");
    }
    saved->setObject(engine::String::create(std::to_string(count)), "count");
    saved->setObject(engine::String::create(std::to_string(1000 + count)), "max_tag");
    EXPECT_FALSE(restores(*saved));
}

}  // namespace
