/*
 * Checks which saved-board dictionaries the loader's tests of validity accept for a given layout.
 * The table tests build small dictionaries through `savedBoard` and pair them with a hand-written
 * `BoardGeometry`, so they need no board object. The last test fills a dictionary from the blocks
 * of a real board and holds it against that board's geometry and against slightly different ones.
 * `savedEntryNumbers` and `savedBoardHasBoardBlocks` are checked on the same kind of dictionary.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/geometry.h"
#include "board/levels.h"
#include "board/saved_board.h"
#include "engine/collections.h"
#include "tests/board_support.h"
#include "tests/game_test.h"

namespace {

using engine::Vec2;
using game::BoardGeometry;

// One block as text, so a case can hold malformed numbers or two spellings of one place, such as
// "61.0" and "61.000000". An empty `x` or `y` means that the key is left out, not that it is
// written empty.
struct Entry {
    std::string tag;  // the "dictag" text
    std::string x, y;
    std::string kind = "stat";
};

// Numbers the entries from 1 in list order. `count` is passed separately and never derived from
// `entries`, which lets a case make the two disagree; an empty `count` omits the key.
engine::RefPtr<engine::Dictionary> savedBoard(const std::string& count, const std::vector<Entry>& entries) {
    engine::RefPtr<engine::Dictionary> d(engine::Dictionary::create());
    if (!count.empty()) d->setObject(engine::String::create(count), "count");
    int i = 0;
    for (const Entry& e : entries) {
        ++i;
        d->setObject(engine::String::create(e.tag), "dictag" + std::to_string(i));
        d->setObject(engine::String::create(e.kind), "dictip" + std::to_string(i));
        // Coordinates are keyed by tag, while "dictag" and "dictip" are keyed by entry number. An
        // entry that repeats tag "1" with empty coordinates therefore shares the place already
        // written for the first one.
        if (!e.x.empty()) d->setObject(engine::String::create(e.x), "tag" + e.tag + "_X");
        if (!e.y.empty()) d->setObject(engine::String::create(e.y), "tag" + e.tag + "_Y");
    }
    return d;
}

// The four test places of the default window: bottom back, left front, top
// front and right front slot of line 0.
const Entry kBottom{"1", "61.000000", "97.000000"};
// With the first cell at (61, 141) and 22-point cells, the front slot left of it is at x = 61 - 22
// = 39. The back slot of the bottom queue lies two cells down, at y = 141 - 44 = 97.
const Entry kLeft{"21", "39.000000", "141.000000"};
// Ten cells above the first row: 141 + 10 * 22 = 361. Written without decimals, since places must
// match as numbers, not as text.
const Entry kTop{"41", "61", "361"};
const Entry kRight{"61", "281.000000", "141.000000"};
// Column 4, row 6 of the grid: 61 + 4 * 22 = 149 and 141 + 6 * 22 = 273. It fills none of the four
// queue places, so adding it must not change the verdict.
const Entry kBoardBlock{"81", "149.000000", "273.000000", "dyn"};

TEST(SavedBoardValidity, TableOfSavedBoards) {
    const BoardGeometry g{Vec2(160, 240), 22};
    const struct {
        const char* name;
        engine::RefPtr<engine::Dictionary> saved;
        bool valid;
    } cases[] = {
        {"empty", savedBoard("", {}), false},
        {"count 0", savedBoard("0", {kBottom, kLeft, kTop, kRight}), false},
        {"count missing", savedBoard("", {kBottom, kLeft, kTop, kRight}), false},
        {"count not a number", savedBoard("many", {kBottom, kLeft, kTop, kRight}), false},
        {"each place once", savedBoard("5", {kBottom, kLeft, kBoardBlock, kTop, kRight}), true},
        {"count with trailing text", savedBoard("4 blocks", {kBottom, kLeft, kTop, kRight}), true},
        {"three places", savedBoard("3", {kBottom, kLeft, kTop}), false},
        {"count stops before the fourth", savedBoard("3", {kBottom, kLeft, kTop, kRight}), false},
        {"a place twice", savedBoard("5", {kBottom, kLeft, kTop, kRight, {"99", "61.0", "97.0"}}), false},
        {"two entries name one tag", savedBoard("5", {kBottom, kLeft, kTop, kRight, {"1", "", ""}}), false},
        {"one point off", savedBoard("4", {kBottom, kLeft, kTop, {"61", "281.000000", "142.000000"}}), false},
        {"fraction off", savedBoard("4", {kBottom, kLeft, kTop, {"61", "281.5", "141"}}), false},
        {"position keys missing", savedBoard("4", {kBottom, kLeft, kTop, {"61", "", "141"}}), false},
        // Entries are found from the keys, so a huge count is harmless.
        {"huge count", savedBoard("2147483647", {kBottom, kLeft, kTop, kRight}), true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(game::savedBoardIsValid(*c.saved, g), c.valid) << c.name;
    }
}

// Entry 4 exists but lies beyond the count of 3, so it is left out. "dictag02" must not be read as
// a second entry 2, and numbers below 1 are no entries.
TEST(SavedBoardValidity, EntryNumbersComeFromTheKeys) {
    auto d = savedBoard("3", {kBottom, kLeft, kTop, kRight});
    d->setObject(engine::String::create("21"), "dictag02");
    d->setObject(engine::String::create("21"), "dictag-1");
    d->setObject(engine::String::create("21"), "dictag0");
    EXPECT_EQ(game::savedEntryNumbers(*d), (std::vector<int>{1, 2, 3}));
}

// With odd cells the top and right queues' slots lie one point nearer the
// board than the cells beyond it, where an edge exit puts a line's blocks.
TEST(SavedBoardValidity, ALineAnEdgeExitEnteredStillFits) {
    // Here the first cell is at (57, 137). The cell beyond the top row is at 137 + 10 * 23 = 367
    // while the slot is at 366; on the right it is 57 + 230 = 287 against 286. Either place fills
    // the line, but not both at once.
    const BoardGeometry g{Vec2(160, 240), 23};
    const Entry bottom{"1", "57.000000", "91.000000"};
    const Entry left{"21", "34.000000", "137.000000"};
    const Entry top{"41", "57.000000", "366.000000"};
    const Entry right{"61", "286.000000", "137.000000"};
    const struct {
        const char* name;
        engine::RefPtr<engine::Dictionary> saved;
        bool valid;
    } cases[] = {
        {"the new board's places", savedBoard("4", {bottom, left, top, right}), true},
        {"top line 0 entered by an edge exit", savedBoard("4", {bottom, left, {"41", "57", "367"}, right}), true},
        {"right line 0 entered by an edge exit", savedBoard("4", {bottom, left, top, {"61", "287", "137"}}), true},
        {"one point beyond the exit's place", savedBoard("4", {bottom, left, top, {"61", "288", "137"}}), false},
        {"both places of one line", savedBoard("5", {bottom, left, top, right, {"99", "57", "367"}}), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(game::savedBoardIsValid(*c.saved, g), c.valid) << c.name;
    }
}

// The save of a level's winning move holds queue blocks only.
TEST(SavedBoardValidity, BoardBlocksAreThoseMarkedDyn) {
    EXPECT_FALSE(game::savedBoardHasBoardBlocks(*savedBoard("4", {kBottom, kLeft, kTop, kRight})));
    EXPECT_TRUE(game::savedBoardHasBoardBlocks(*savedBoard("5", {kBottom, kLeft, kTop, kRight, kBoardBlock})));
    // The "dyn" entry is the fifth and the count is 4, so it does not count as part of the board.
    EXPECT_FALSE(game::savedBoardHasBoardBlocks(*savedBoard("4", {kBottom, kLeft, kTop, kRight, kBoardBlock})));
}

class SavedBoardOfARealBoard : public testing_support::GameTest {};

// A board written as the save writes it fits a window of the same height,
// and one that is one point higher (the truncated places stay), but not a
// window two points higher.
TEST_F(SavedBoardOfARealBoard, FitsOnlyTheLayoutItWasSavedWith) {
    auto board = testing_support::makeBoard<game::Levels>();
    ASSERT_TRUE(board);
    engine::RefPtr<engine::Dictionary> saved(engine::Dictionary::create());
    int i = 0;
    // The numbering runs on across both arrays, because entry numbers must be unique in the whole
    // save.
    for (const engine::Array* array : {board->staticBlocks.get(), board->dynamicBlocks.get()}) {
        for (const engine::Sprite* block : testing_support::blocksOf(*array)) {
            ++i;
            const int tag = block->getTag();
            saved->setObject(engine::String::createWithFormat("%d", tag), "dictag" + std::to_string(i));
            saved->setObject(engine::String::create(array == board->staticBlocks.get() ? "stat" : "dyn"),
                             "dictip" + std::to_string(i));
            saved->setObject(engine::String::createWithFormat("%f", block->getPositionX()), game::recordKey(tag, "X"));
            saved->setObject(engine::String::createWithFormat("%f", block->getPositionY()), game::recordKey(tag, "Y"));
        }
    }
    saved->setObject(engine::String::createWithFormat("%d", i), "count");
    // 80 queue blocks (four queues, ten lines, back and front), two previews and five board
    // blocks. Stopping here on another number keeps the refusals below from passing merely because
    // blocks are absent.
    ASSERT_EQ(i, 87);
    EXPECT_TRUE(game::savedBoardIsValid(*saved, board->geometry()));
    EXPECT_TRUE(game::savedBoardIsValid(*saved, BoardGeometry{Vec2(160, 240.5f), 22}));
    // A whole point survives truncation, so the expected places move away from the saved ones. The
    // next line keeps the centre and changes only the cell size.
    EXPECT_FALSE(game::savedBoardIsValid(*saved, BoardGeometry{Vec2(160, 241), 22}));
    EXPECT_FALSE(game::savedBoardIsValid(*saved, BoardGeometry{Vec2(160, 240), 24}));
    EXPECT_TRUE(game::savedBoardHasBoardBlocks(*saved));
}

}  // namespace
