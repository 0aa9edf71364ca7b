#pragma once

// Board states as a move would leave them, set up directly on a board, for
// the tests of what comes after a move (save, undo, the buttons).
#include <string>

#include "board/block_records.h"
#include "board/board_rules.h"
#include "common/pictures.h"
#include "engine/collections.h"
#include "engine/menu.h"
#include "engine/sprite.h"

namespace testing_support {

inline engine::Sprite* blockAt(const engine::Array& blocks, const engine::Vec2& at) {
    for (const auto& item : blocks.items()) {
        auto* block = dynamic_cast<engine::Sprite*>(item.get());
        if (block != nullptr && block->getPosition() == at) return block;
    }
    return nullptr;
}

inline engine::Sprite* blockWithVector(const game::BoardRules& board, const char* vector) {
    for (const auto& item : board.staticBlocks->items()) {
        auto* block = dynamic_cast<engine::Sprite*>(item.get());
        if (block != nullptr && game::recordText(*board.blockRecords, block->getTag(), game::field::kVector) == vector) {
            return block;
        }
    }
    return nullptr;
}

inline void setRecord(game::BoardRules& board, int tag, const char* field, const std::string& value) {
    board.blockRecords->setObject(engine::String::create(value), game::recordKey(tag, field));
}

// The board after a launch from line `line` of `queue` has landed on cell
// (column, row) and removed nothing: the launched block on the board with
// its letter, "YES" and its arrow; the block behind it in the front slot;
// the former next preview in the back slot with the queue's letter; the
// preview after next promoted; a new preview after next; the undo offered.
// Returns the launched block.
inline engine::Sprite* landLaunch(game::BoardRules& board, game::Queue queue, int line, int column, int row) {
    const game::BoardGeometry g = board.geometry();
    const engine::Vec2 frontSlot = g.queueSlot(queue, line, true);
    const engine::Vec2 backSlot = g.queueSlot(queue, line, false);
    engine::RefPtr<engine::Sprite> launched(blockAt(*board.staticBlocks, frontSlot));
    engine::Sprite* behind = blockAt(*board.staticBlocks, backSlot);
    engine::Sprite* next = blockWithVector(board, game::letter::kNext);
    engine::Sprite* afterNext = blockWithVector(board, game::letter::kAfterNext);
    if (!launched || behind == nullptr || next == nullptr || afterNext == nullptr) return nullptr;
    const int tag = launched->getTag();
    const std::string letter = game::recordText(*board.blockRecords, tag, game::field::kVector);

    behind->setPosition(frontSlot);
    setRecord(board, behind->getTag(), game::field::kFront, "1");
    next->setPosition(backSlot);
    next->setScale(1);
    setRecord(board, next->getTag(), game::field::kVector, letter);
    afterNext->setPosition(g.promotedPreviewPlace());
    afterNext->setScale(0.9f);
    setRecord(board, afterNext->getTag(), game::field::kVector, game::letter::kNext);
    const int newTag = ++board.tagCounter;
    engine::Sprite* fresh = engine::Sprite::createWithSpriteFrameName(game::blockFrame(game::kBrown));
    fresh->setPosition(g.afterNextPreviewPlace());
    fresh->setScale(0.7f);
    board.boardNode().addChild(fresh, 1, newTag);
    board.staticBlocks->addObject(fresh);
    game::BlockRecord preview;
    preview.color = game::kBrown;
    preview.vector = game::letter::kAfterNext;
    game::writeRecord(*board.blockRecords, newTag, preview);

    launched->setPosition(game::cellCentre(board.gridOrigin, board.blockSize, column, row));
    board.dynamicBlocks->addObject(launched.get());
    board.staticBlocks->removeObject(launched.get());
    setRecord(board, tag, game::field::kFront, "0");
    setRecord(board, tag, game::field::kIsMoving, game::kYes);
    const int color = game::recordInt(*board.blockRecords, tag, game::field::kColor);
    launched->setSpriteFrame(game::arrowFrame(color, letter));
    board.undoTag = tag;
    if (board.itemUndo != nullptr) board.itemUndo->setEnabled(true);
    return launched.get();
}

// A removal: the board block on cell (column, row) is gone, the group
// scored `points` and the undo was cancelled.
inline void removeBoardBlock(game::BoardRules& board, int column, int row, int points) {
    engine::Sprite* block =
        blockAt(*board.dynamicBlocks, game::cellCentre(board.gridOrigin, board.blockSize, column, row));
    if (block == nullptr) return;
    board.boardNode().removeChild(block, true);
    board.dynamicBlocks->removeObject(block);
    board.levelScore += points;
    board.undoTag = 0;
    if (board.itemUndo != nullptr) board.itemUndo->setEnabled(false);
}

}  // namespace testing_support
