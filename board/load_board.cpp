// Restoring the saved board.
#include <string>

#include "board/board_rules.h"
#include "board/block_records.h"
#include "board/saved_board.h"
#include "common/pictures.h"
#include "engine/collections.h"
#include "engine/sprite.h"

namespace game {

namespace {

constexpr const char* kRecordFields[] = {
    field::kColor, field::kFront, field::kVector, field::kIsMoving, field::kIsCheckContact,
};

bool showsArrowOnBoard(const std::string& vector) {
    return vector == letter::kLeft || vector == letter::kRight || vector == letter::kDown || vector == letter::kUp;
}

}  // namespace

// The construction calls this only for a board that passed the checks of
// saved_board.h; the entries walked are those the file holds, so even an
// unchecked board cannot make it read past them.
void BoardRules::LoadBlockLevel() {
    const engine::Dictionary& saved = *savedBoard;
    tagCounter = saved.valueForKey(saved::kMaxTag)->intValue();
    gridOrigin = geometry().gridOrigin();

    for (const int i : savedEntryNumbers(saved)) {
        const int tag = saved.valueForKey(saved::kEntryTag + std::to_string(i))->intValue();
        const std::string kind = saved.valueForKey(saved::kEntryKind + std::to_string(i))->str();
        for (const char* f : kRecordFields) {
            blockRecords->setObject(engine::String::create(saved.valueForKey(recordKey(tag, f))->str()),
                                    recordKey(tag, f));
        }
        // Places come back as whole numbers: the integer part of the text.
        const engine::Vec2 at(static_cast<float>(saved.valueForKey(recordKey(tag, "X"))->intValue()),
                              static_cast<float>(saved.valueForKey(recordKey(tag, "Y"))->intValue()));

        const std::string colourText = recordText(*blockRecords, tag, field::kColor);
        const int color = colourText.size() == 1 ? colourText[0] - '0' : 0;
        if (color < kRed || color > kBlack) continue;
        engine::Sprite* block = engine::Sprite::createWithSpriteFrameName(blockFrame(color));
        if (block == nullptr) continue;
        block->setPosition(at);
        boardNode().addChild(block, 1, tag);
        if (kind == saved::kStatic) {
            staticBlocks->addObject(block);
        } else if (kind == saved::kDynamic) {
            const std::string vector = recordText(*blockRecords, tag, field::kVector);
            if (showsArrowOnBoard(vector)) block->setSpriteFrame(arrowFrame(color, vector));
            dynamicBlocks->addObject(block);
        }
    }
}

}  // namespace game
