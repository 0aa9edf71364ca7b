/*
 * Turns lines of text into blocks on a live board and reads the board back as text, so a test can
 * state a position and compare the outcome. A block lives in three places at once: as a child
 * sprite of the board node, as an entry of `dynamicBlocks`, and as values in `blockRecords` under
 * keys built from its tag. Placing and clearing keep the three in step. Everything works through
 * `board`, so openBoard has to run first.
 */
#include "tests/board_fixture.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "board/block_records.h"
#include "common/pictures.h"
#include "engine/collections.h"

namespace testing_support {

namespace {

// The order is the mapping, in both directions: 'g' at index 3 reads as code 4, and code 4 prints
// as kLetters[3].
constexpr char kLetters[] = "ropgbnk";  // colour codes 1..7
constexpr int kCells = 10;

engine::Sprite* asSprite(engine::Ref* item) { return dynamic_cast<engine::Sprite*>(item); }

}  // namespace

int colourOfLetter(char letter) {
    // The cast keeps a negative char out of tolower, where it would be undefined.
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    // strchr also finds the terminating zero, so without the test for 0 a zero character would
    // come out as code 8.
    const char* at = lower != 0 ? std::strchr(kLetters, lower) : nullptr;
    return at != nullptr ? static_cast<int>(at - kLetters) + 1 : 0;
}

void BoardFixture::clearBoard() {
    // A copy holding references, so each block stays valid in the loop after its parent lets go of
    // it.
    const std::vector<engine::RefPtr<engine::Ref>> blocks = board->dynamicBlocks->items();
    for (const auto& item : blocks) {
        engine::Sprite* block = asSprite(item.get());
        for (const char* f : {game::field::kColor, game::field::kFront, game::field::kVector, game::field::kIsMoving,
                              game::field::kIsCheckContact}) {
            // Records hang on the tag, not on the sprite, so each field has to be deleted by key.
            board->blockRecords->removeObjectForKey(game::recordKey(block->getTag(), f));
        }
        board->boardNode().removeChild(block, true);
    }
    board->dynamicBlocks->removeAllObjects();
}

void BoardFixture::placeBlocks(const std::vector<std::string>& rows, const char* direction, int bottomRow,
                               int leftColumn) {
    const int top = bottomRow + static_cast<int>(rows.size()) - 1;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        for (std::size_t j = 0; j < rows[i].size(); ++j) {
            const char c = rows[i][j];
            const int color = colourOfLetter(c);
            // A character that is no colour still uses up its column.
            if (color == 0) continue;
            const bool launched = std::isupper(static_cast<unsigned char>(c)) != 0;
            game::BlockRecord record;
            record.color = color;
            record.vector = launched ? direction : game::letter::kFixed;
            record.isMoving = launched;
            // Takes tags from the board's own counter, so the record keys do not collide with
            // those of blocks the board numbers itself.
            const int tag = ++board->tagCounter;
            engine::Sprite* block = engine::Sprite::createWithSpriteFrameName(
                launched ? game::arrowFrame(color, direction) : game::blockFrame(color));
            block->setPosition(cell(leftColumn + static_cast<int>(j), top - static_cast<int>(i)));
            board->boardNode().addChild(block, 1, tag);
            board->dynamicBlocks->addObject(block);
            game::writeRecord(*board->blockRecords, tag, record);
        }
    }
}

std::string BoardFixture::cells() const {
    std::vector<std::string> rows(kCells, std::string(kCells, '.'));
    for (const auto& item : board->dynamicBlocks->items()) {
        const engine::Sprite* block = asSprite(item.get());
        for (int r = 0; r < kCells; ++r) {
            for (int c = 0; c < kCells; ++c) {
                // Only an exact match counts, so a block in flight between cells is left out of
                // the text. When two blocks share a cell, the later one in the array shows.
                if (block->getPosition() != cell(c, r)) continue;
                const int color = std::atoi(field(block, game::field::kColor).c_str());
                // A colour outside 1 to 7 shows as '?'; text without a number gives 0 from atoi
                // and ends here too.
                char shown = color >= 1 && color <= 7 ? kLetters[color - 1] : '?';
                if (field(block, game::field::kIsMoving) == game::kYes) {
                    shown = static_cast<char>(std::toupper(static_cast<unsigned char>(shown)));
                }
                // Row 0 goes to the last line, index 9, the reverse of the flip in placeBlocks.
                rows[static_cast<std::size_t>(kCells - 1 - r)][static_cast<std::size_t>(c)] = shown;
            }
        }
    }
    std::string text;
    for (const std::string& row : rows) text += row + "\n";
    return text;
}

engine::Vec2 BoardFixture::cell(int column, int row) const {
    return game::cellCentre(board->gridOrigin, board->blockSize, column, row);
}

engine::Vec2 BoardFixture::slot(game::Queue queue, int line, bool front) const {
    return board->geometry().queueSlot(queue, line, front);
}

engine::Sprite* BoardFixture::blockAt(int column, int row) const {
    for (const auto& item : board->dynamicBlocks->items()) {
        if (asSprite(item.get())->getPosition() == cell(column, row)) return asSprite(item.get());
    }
    return nullptr;
}

engine::Sprite* BoardFixture::queueBlock(game::Queue queue, int line, bool front) const {
    for (const auto& item : board->staticBlocks->items()) {
        if (asSprite(item.get())->getPosition() == slot(queue, line, front)) return asSprite(item.get());
    }
    return nullptr;
}

void BoardFixture::paintQueueBlock(game::Queue queue, int line, bool front, char colour) {
    // The slot must hold a block, as the result is used without a null test.
    engine::Sprite* block = queueBlock(queue, line, front);
    const int color = colourOfLetter(colour);
    board->blockRecords->setObject(engine::String::createWithFormat("%d", color),
                                   game::recordKey(block->getTag(), game::field::kColor));
    // Other fields such as "isMoving" keep their values, so a block that could launch still can,
    // though its frame has lost the arrow.
    block->setSpriteFrame(game::blockFrame(color));
}

std::string BoardFixture::field(const engine::Node* block, const char* name) const {
    return game::recordText(*board->blockRecords, block->getTag(), name);
}

void BoardFixture::tapOn(const engine::Node* node) {
    const engine::Vec2 p = node->getPosition();
    tap(p.x, p.y);
}

int BoardFixture::runUntilIdle(int maxFrames) {
    for (int frames = 0; frames <= maxFrames; ++frames) {
        // Tested before each frame: an idle board returns 0 with no frame run, and one that
        // becomes idle in the 12th frame returns 12.
        if (!board->boardBusy) return frames;
        runFrames(1);
    }
    return -1;
}

}  // namespace testing_support
