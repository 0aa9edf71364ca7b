#pragma once

#include <string>
#include <vector>

#include "board/block_records.h"
#include "board/board_rules.h"
#include "engine/collections.h"
#include "engine/ref.h"
#include "engine/sprite.h"
#include "engine/file_utils.h"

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

// Replaces the frame that gives the board its cell size with one `pixels`
// wide (the text of a sheet's number), from a sheet written to `folder`.
inline bool loadMeasureFrame(const std::string& folder, const std::string& pixels) {
    const std::string size = "{" + pixels + ",44}";
    const std::string path = folder + "/measure.plist";
    const std::string sheet =
        "<plist version=\"1.0\"><dict><key>frames</key><dict><key>blok_blue.png</key><dict>"
        "<key>frame</key><string>{{0,0}," + size + "}</string><key>offset</key><string>{0,0}</string>"
        "<key>sourceSize</key><string>" + size + "</string></dict></dict>"
        "<key>metadata</key><dict><key>format</key><integer>2</integer></dict></dict></plist>";
    auto* cache = engine::SpriteFrameCache::getInstance();
    cache->removeSpriteFramesFromFile(path);
    return engine::writeFileAtomically(path, sheet) && cache->addSpriteFramesWithFile(path);
}

}  // namespace testing_support
