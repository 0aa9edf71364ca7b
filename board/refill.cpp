// The refill after a launch: the next preview joins the launching line,
// the preview after it is promoted, a new one is drawn, and the launched
// block flies.
#include "board/board_rules.h"
#include "board/travel.h"
#include "engine/actions.h"
#include "engine/collections.h"
#include "engine/sprite.h"

namespace game {

namespace {

constexpr float kFlightSeconds = 0.2f;
constexpr float kGrowSeconds = 0.2f;
constexpr float kPromotedStartScale = 0.3f;
constexpr float kPromotedScale = 0.9f;

}  // namespace

void BoardRules::refillAfterLaunch() {
    const int color = drawColour();
    const Travel* travel = travelOfCode(launchDirection);
    launchDirection = 0;

    engine::Sprite* next = nullptr;
    engine::Sprite* afterNext = nullptr;
    for (const auto& item : staticBlocks->items()) {
        auto* block = dynamic_cast<engine::Sprite*>(item.get());
        if (block == nullptr) continue;
        const std::string vector = recordText(*blockRecords, block->getTag(), field::kVector);
        if (next == nullptr && vector == letter::kNext) next = block;
        if (afterNext == nullptr && vector == letter::kAfterNext) afterNext = block;
    }
    // The next preview first, so the one promoted below is not moved too.
    if (next != nullptr) {
        next->setPosition(vacatedSlot);
        next->setScale(1.0f);
        if (travel != nullptr) setRecord(*blockRecords, next->getTag(), field::kVector, travel->letter);
    }
    if (afterNext != nullptr) {
        setRecord(*blockRecords, afterNext->getTag(), field::kVector, letter::kNext);
        afterNext->setScale(kPromotedStartScale);
        afterNext->setPosition(geometry().promotedPreviewPlace());
        afterNext->runAction(engine::ScaleTo::create(kGrowSeconds, kPromotedScale));
    }
    if (engine::Sprite* launched = blockWithTag(movingTag)) {
        launched->runAction(engine::Sequence::create({
            engine::MoveTo::create(kFlightSeconds, targetPos),
            engine::CallFuncN::create([this](engine::Node* node) { delMoveSprite(node); }),
        }));
    } else {
        // Nothing to fly: the move ends here rather than keep the board busy.
        Static_isMoving();
        boardBusy = false;
    }
    addAfterNextPreview(color);
}

}  // namespace game
