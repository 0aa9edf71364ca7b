/*
 * Checks what a newly made board holds: the queues, the five base blocks, the level's fixed blocks
 * and the two previews, each with its tag, picture, place and record. Tags follow the order of
 * creation: 1 to 80 for the queues, 81 to 85 for the base blocks, then the fixed blocks and
 * finally the previews. Queue blocks and previews lie in staticBlocks, the others in
 * dynamicBlocks. Sets, levels and random draws are put in place before makeBoard, and the helpers
 * then compare the finished board with tables or with the level list itself.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "board/geometry.h"
#include "board/levels.h"
#include "common/level_sets.h"
#include "common/pictures.h"
#include "engine/settings_store.h"
#include "levelsets/level_lists.h"
#include "tests/board_support.h"
#include "tests/game_test.h"

namespace {

using engine::Sprite;
using engine::Vec2;
using game::Queue;
using testing_support::blocksOf;
using testing_support::makeBoard;
using testing_support::record;

class NewBoard : public testing_support::GameTest {};

// Draw number i goes to the i-th randomly coloured block: the queue blocks
// (tags 1 to 80), then the two previews.
std::vector<std::uint32_t> countingNumbers() {
    std::vector<std::uint32_t> numbers;
    for (std::uint32_t i = 0; i < 82; ++i) numbers.push_back(i);
    return numbers;
}

// The order of the queue blocks in `staticBlocks`, ten lines each.
struct QueueRow {
    Queue queue;
    bool front;
    // The same letter is the record's vector and the ending of the arrow picture.
    const char* letter;
};
const QueueRow kQueueRows[] = {
    {Queue::Bottom, false, "T"}, {Queue::Bottom, true, "T"}, {Queue::Left, true, "R"}, {Queue::Left, false, "R"},
    {Queue::Top, true, "B"},     {Queue::Top, false, "B"},   {Queue::Right, true, "L"}, {Queue::Right, false, "L"},
};

// Record values are compared as text, numbers included. No block of a new board may have
// isCheckContact set, so that value is fixed here and is not a parameter.
void expectRecord(const game::BoardRules& board, int tag, int color, const char* front, const char* vector,
                  bool launchable = false) {
    SCOPED_TRACE(testing::Message() << "tag " << tag);
    EXPECT_EQ(record(board, tag, "Color"), std::to_string(color));
    EXPECT_EQ(record(board, tag, "Front"), front);
    EXPECT_EQ(record(board, tag, "vector"), vector);
    EXPECT_EQ(record(board, tag, "isMoving"), launchable ? "YES" : "NO");
    EXPECT_EQ(record(board, tag, "isCheckContact"), "NO");
}

// Besides the picture, this checks that looking up the tag on the board node leads back to this
// very block. Without an arrow letter, the plain picture of the colour is expected.
void expectChildBlock(const game::BoardRules& board, const Sprite* block, int tag, int color,
                      const char* arrow = nullptr) {
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->getTag(), tag);
    EXPECT_EQ(block->getLocalZOrder(), 1);
    EXPECT_EQ(board.boardNode().getChildByTag(tag), block);
    EXPECT_EQ(block->getFrameName(), arrow != nullptr ? game::arrowFrame(color, arrow) : game::blockFrame(color));
}

TEST_F(NewBoard, QueuesBaseBlocksAndPreviews) {
    scriptRandom(countingNumbers());
    auto board = makeBoard<game::Levels>();
    ASSERT_TRUE(board);
    const game::BoardGeometry g = board->geometry();
    // The expected places further down are computed with 22, so another block size would make them
    // meaningless.
    ASSERT_EQ(g.blockSize, 22);

    const auto queue = blocksOf(*board->staticBlocks);
    ASSERT_EQ(queue.size(), 82u);
    for (int row = 0; row < 8; ++row) {
        const QueueRow& q = kQueueRows[row];
        for (int line = 0; line < 10; ++line) {
            const int tag = row * 10 + line + 1;
            // Draw number tag - 1 is reduced to the five colours of the first set: tag 40 takes
            // draw 39, and 1 + 39 % 5 = 5.
            const int color = 1 + (tag - 1) % 5;
            const Sprite* block = queue[static_cast<std::size_t>(tag - 1)];
            SCOPED_TRACE(testing::Message() << "queue block " << tag);
            // The base blocks stand in columns and rows 3 to 6, none next
            // to a queue: those lines' front blocks can be launched.
            const bool launchable = q.front && line >= 3 && line <= 6 &&
                                    !((q.queue == Queue::Bottom || q.queue == Queue::Top) && line == 3);
            expectChildBlock(*board, block, tag, color, launchable ? q.letter : nullptr);
            EXPECT_EQ(block->getPosition(), g.queueSlot(q.queue, line, q.front));
            expectRecord(*board, tag, color, q.front ? "1" : "0", q.letter, launchable);
        }
    }

    // The previews come last: "Z" then "Z1", after the base blocks' tags.
    expectChildBlock(*board, queue[80], 86, 1);
    // The base blocks have fixed colours and use up no draw, so the previews get draws 80 and 81:
    // 1 + 80 % 5 = 1 and 1 + 81 % 5 = 2.
    expectRecord(*board, 86, 1, "0", "Z");
    EXPECT_EQ(queue[80]->getPosition(), g.nextPreviewPlace());
    EXPECT_EQ(queue[80]->getScale(), 1.0f);
    expectChildBlock(*board, queue[81], 87, 2);
    expectRecord(*board, 87, 2, "0", "Z1");
    EXPECT_EQ(queue[81]->getPosition(), g.afterNextPreviewPlace());
    // The block after next is shown smaller than the next one.
    EXPECT_EQ(queue[81]->getScale(), 0.7f);

    const struct {
        int color, column, row;
    } base[] = {{1, 4, 6}, {2, 5, 6}, {3, 6, 5}, {4, 6, 4}, {5, 5, 3}};
    // The base blocks must come in exactly this order, as their tags 81 to 85 are derived from the
    // index.
    const auto onBoard = blocksOf(*board->dynamicBlocks);
    ASSERT_EQ(onBoard.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        const int tag = 81 + i;
        expectChildBlock(*board, onBoard[static_cast<std::size_t>(i)], tag, base[i].color);
        EXPECT_EQ(onBoard[static_cast<std::size_t>(i)]->getPosition(),
                  game::cellCentre(board->gridOrigin, 22, base[i].column, base[i].row));
        expectRecord(*board, tag, base[i].color, "0", "X");
    }

    EXPECT_EQ(board->gridOrigin, g.gridOrigin());
    EXPECT_EQ(board->tagCounter, 87);
    // Each of the 87 blocks has five fields, which makes 435 records.
    EXPECT_EQ(board->blockRecords->count(), 87u * 5);
    const std::vector<std::string> keys = board->blockRecords->allKeys();
    const std::vector<std::string> firstKeys(keys.begin(), keys.begin() + 5);
    EXPECT_EQ(firstKeys, (std::vector<std::string>{"tag1_Color", "tag1_Front", "tag1_vector", "tag1_isMoving",
                                                   "tag1_isCheckContact"}));
}

// The sets draw from 5, 6 and 7 colours, as 1 + number % size. The number 13 tells them apart: 1 +
// 13 % 5 = 4, 1 + 13 % 6 = 2 and 1 + 13 % 7 = 7.
TEST_F(NewBoard, RandomColoursUseTheSetsPalette) {
    const struct {
        int set;
        int firstColours[3];  // of the numbers 5, 6 and 13
    } cases[] = {{0, {1, 2, 4}}, {1, {6, 1, 2}}, {2, {6, 7, 7}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "set " << c.set);
        settings().setIntegerForKey("Status", c.set);
        scriptRandom({5, 6, 13});
        auto board = makeBoard<game::Levels>();
        for (int tag = 1; tag <= 3; ++tag) {
            EXPECT_EQ(record(*board, tag, "Color"), std::to_string(c.firstColours[tag - 1])) << "tag " << tag;
        }
        // The script repeats, so every queue block and preview takes one of
        // these colours.
        for (const Sprite* block : blocksOf(*board->staticBlocks)) {
            const int color = std::stoi(record(*board, block->getTag(), "Color"));
            EXPECT_TRUE(color == c.firstColours[0] || color == c.firstColours[1] || color == c.firstColours[2]);
        }
    }
}

struct FixedBlock {
    int tag, column, row, color;
};

struct LevelCase {
    int set;
    int level;
    std::size_t setBlocks;            // besides the five base blocks
    std::vector<FixedBlock> notable;  // blocks the level must hold
};

// Tags shift when a newly added block stands earlier in the list. On Beginner level 59 the block
// at column 9, row 6 has tag 143; level 60 puts one at column 6, row 0 before it, which takes 143
// and moves it to 144.
const LevelCase kLevels[] = {
    {0, 1, 0, {}},
    {0, 2, 1, {{86, 4, 3, 1}}},
    {0, 59, 58, {{143, 9, 6, 4}}},
    {0, 60, 59, {{143, 6, 0, 3}, {144, 9, 6, 4}}},
    {0, 64, 63, {{147, 9, 5, 2}, {148, 5, 0, 4}}},
    {0, 80, 79, {{164, 2, 1, 4}}},
    {1, 1, 1, {{86, 4, 3, 6}}},
    {1, 32, 32, {{116, 1, 2, 6}, {117, 8, 6, 6}}},
    {1, 75, 77, {{162, 6, 6, 4}}},
    {2, 1, 2, {{86, 4, 3, 6}, {87, 3, 4, 7}}},
    {2, 35, 36, {{121, 4, 8, 6}}},
    {2, 70, 71, {{156, 0, 6, 6}}},
};

// The fixed blocks that the set's list puts on a level, in list order.
std::vector<game::LevelBlock> listedFor(int set, int level) {
    std::vector<game::LevelBlock> listed;
    for (const game::LevelBlock& b : game::levelList(*game::levelSetInfo(set))) {
        // A block stays on every level from its minLevel on, so higher levels of a set hold all
        // the blocks of the lower ones.
        if (b.minLevel <= level) listed.push_back(b);
    }
    return listed;
}

// Runs the same checks for either board class, so both designs are held to identical blocks, tags
// and places. The set and its current level are stored first, because the board takes its level
// from them.
template <class Board>
void checkLevel(const LevelCase& c) {
    auto* store = engine::SettingsStore::getInstance();
    store->setIntegerForKey("Status", c.set);
    store->setIntegerForKey(game::levelSetInfo(c.set)->currentLevelKey, c.level);
    auto board = makeBoard<Board>();
    ASSERT_TRUE(board);
    const auto onBoard = blocksOf(*board->dynamicBlocks);
    // The five base blocks come first. This count, with the one for the list below, keeps the
    // indexing in the loop within bounds.
    ASSERT_EQ(onBoard.size(), 5 + c.setBlocks);
    const auto listed = listedFor(c.set, c.level);
    ASSERT_EQ(listed.size(), c.setBlocks);
    for (std::size_t i = 0; i < listed.size(); ++i) {
        const Sprite* block = onBoard[5 + i];
        const int tag = 86 + static_cast<int>(i);
        SCOPED_TRACE(testing::Message() << "tag " << tag);
        expectChildBlock(*board, block, tag, listed[i].color);
        EXPECT_EQ(block->getPosition(), game::cellCentre(board->gridOrigin, 22, listed[i].column, listed[i].row));
        expectRecord(*board, tag, listed[i].color, "0", "X");
    }
    // The loop above compares the board with the list and so would follow any change to the list.
    // These written-out blocks also catch a change in the list itself.
    for (const FixedBlock& n : c.notable) {
        SCOPED_TRACE(testing::Message() << "notable tag " << n.tag);
        const auto* block = dynamic_cast<const Sprite*>(board->getChildByTag(n.tag));
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(block->getPosition(), game::cellCentre(board->gridOrigin, 22, n.column, n.row));
        EXPECT_EQ(block->getFrameName(), game::blockFrame(n.color));
    }
    // The previews follow the set's blocks.
    EXPECT_EQ(board->tagCounter, 87 + static_cast<int>(c.setBlocks));
}

TEST_F(NewBoard, LevelsPlaceTheirFixedBlocksInBothDesigns) {
    for (const LevelCase& c : kLevels) {
        SCOPED_TRACE(testing::Message() << "set " << c.set << " level " << c.level);
        {
            SCOPED_TRACE("Levels");
            checkLevel<game::Levels>(c);
        }
        {
            SCOPED_TRACE("LevelsN");
            checkLevel<game::LevelsN>(c);
        }
    }
}

// "Status" is only ever written with 0 to 2; any other value still gives a
// playable board of queues and base blocks, in the first set's colours.
TEST_F(NewBoard, UnknownSetGivesBaseBlocksOnly) {
    settings().setIntegerForKey("Status", 3);
    scriptRandom({4, 5, 6});
    auto board = makeBoard<game::Levels>();
    ASSERT_TRUE(board);
    EXPECT_EQ(board->dynamicBlocks->count(), 5u);
    EXPECT_EQ(board->staticBlocks->count(), 82u);
    // The draws 4 and 5 show the five-colour palette: 1 + 4 % 5 = 5 and 1 + 5 % 5 = 1.
    EXPECT_EQ(record(*board, 1, "Color"), "5");
    EXPECT_EQ(record(*board, 2, "Color"), "1");
    // Without a known set there is neither a level number nor a set letter, so code that uses
    // these labels has to expect null.
    EXPECT_EQ(board->levelNumberLabel, nullptr);
    EXPECT_EQ(board->levelSetLabel, nullptr);
}

}  // namespace
