// Which front blocks can be launched; with an empty board, the level end.
#include <cstdlib>
#include <string>
#include <vector>

#include "board/board_rules.h"
#include "board/travel.h"
#include "common/pictures.h"
#include "engine/collections.h"
#include "engine/sprite.h"

namespace game {

namespace {

engine::Sprite* asBlock(engine::Ref* item) { return dynamic_cast<engine::Sprite*>(item); }

constexpr int kFirstColour = kRed;
constexpr int kLastColour = kBlack;

}  // namespace

void BoardRules::Static_isMoving() {
    if (dynamicBlocks->count() == 0) return endLevel();
    markLaunchable();
}

// Places are compared in whole points, one point apart still counting as
// the same: with an odd cell size the top and right queue slots lie one
// point off the cell places.
void BoardRules::markLaunchable() {
    const long long bs = blockSize;
    // The board blocks' places, truncated once for the whole pass.
    struct Place {
        long long x, y;
    };
    std::vector<Place> board;
    board.reserve(dynamicBlocks->count());
    for (const auto& item : dynamicBlocks->items()) {
        if (const engine::Sprite* b = asBlock(item.get())) {
            board.push_back(Place{wholePart(b->getPositionX()), wholePart(b->getPositionY())});
        }
    }

    for (const auto& item : staticBlocks->items()) {
        engine::Sprite* block = asBlock(item.get());
        if (block == nullptr) continue;
        const int tag = block->getTag();
        const bool front = recordText(*blockRecords, tag, field::kFront) == "1";
        const bool moving = recordText(*blockRecords, tag, field::kIsMoving) == kYes;
        // A block that is no front block and shows no arrow stays as it is.
        if (!front && !moving) continue;
        const int color = recordInt(*blockRecords, tag, field::kColor);
        if (color < kFirstColour || color > kLastColour) continue;
        const std::string vector = recordText(*blockRecords, tag, field::kVector);

        bool launchable = false;
        const Travel* travel = front ? travelOfLetter(vector) : nullptr;
        if (travel != nullptr) {
            const long long sx = wholePart(block->getPositionX());
            const long long sy = wholePart(block->getPositionY());
            const long long s = travel->sign();
            const long long along = travel->vertical() ? sy : sx;
            const long long across = travel->vertical() ? sx : sy;
            const long long firstCell = along + s * bs;
            for (const Place& b : board) {
                const long long bAlong = travel->vertical() ? b.y : b.x;
                const long long bAcross = travel->vertical() ? b.x : b.y;
                if (std::llabs(bAcross - across) > 1) continue;
                // A block in the first cell of the line rules the launch out.
                if (std::llabs(bAlong - firstCell) <= 1) {
                    launchable = false;
                    break;
                }
                if (s * (bAlong - firstCell) >= 0) launchable = true;
            }
        }
        if (launchable) {
            block->setSpriteFrame(arrowFrame(color, vector));
            setRecord(*blockRecords, tag, field::kIsMoving, kYes);
        } else if (moving) {
            block->setSpriteFrame(blockFrame(color));
            setRecord(*blockRecords, tag, field::kIsMoving, kNo);
        }
    }
}

}  // namespace game
