#pragma once

#include <string>
#include <vector>

#include "board/block_records.h"
#include "board/board_rules.h"
#include "engine/collections.h"
#include "engine/ref.h"
#include "engine/sprite.h"

namespace testing_support {

// A board made by its creator, held for the test.
template <class Board>
engine::RefPtr<Board> makeBoard() {
    return engine::RefPtr<Board>(Board::create());
}

// The block sprites of one of the board's arrays, in array order.
inline std::vector<engine::Sprite*> blocksOf(const engine::Array& array) {
    std::vector<engine::Sprite*> blocks;
    for (const auto& item : array.items()) blocks.push_back(dynamic_cast<engine::Sprite*>(item.get()));
    return blocks;
}

inline std::string record(const game::BoardRules& board, int tag, const char* field) {
    return game::recordText(*board.blockRecords, tag, field);
}

// The children of `parent` of type T, in drawing order.
template <class T>
std::vector<T*> childrenOf(const engine::Node& parent) {
    std::vector<T*> found;
    for (const auto& child : parent.getChildren()) {
        if (auto* t = dynamic_cast<T*>(child.get())) found.push_back(t);
    }
    return found;
}

}  // namespace testing_support
