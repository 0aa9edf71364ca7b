// A tap on the board: the hit test, the launch and the landing.
#include <optional>

#include "board/board_rules.h"
#include "board/travel.h"
#include "common/sounds.h"
#include "engine/actions.h"
#include "engine/collections.h"
#include "engine/menu.h"
#include "engine/sprite.h"

namespace game {

namespace {

constexpr float kAdvanceSeconds = 0.2f;

engine::Sprite* asBlock(engine::Ref* item) { return dynamic_cast<engine::Sprite*>(item); }

}  // namespace

engine::Sprite* BoardRules::blockWithTag(int tag) const {
    return dynamic_cast<engine::Sprite*>(boardNode().getChildByTag(tag));
}

void BoardRules::selectSpriteForTouch(const engine::Vec2& location) {
    if (boardBusy) return;
    touchedPos = engine::Vec2();
    vacatedSlot = engine::Vec2();
    targetPos = engine::Vec2();

    engine::Sprite* launched = nullptr;
    for (const auto& item : staticBlocks->items()) {
        engine::Sprite* block = asBlock(item.get());
        if (block != nullptr && insideBoundingBox(*block, location)) {
            launched = block;
            break;
        }
    }
    if (launched == nullptr) return refuseTap();
    const int tag = launched->getTag();
    const std::string vector = recordText(*blockRecords, tag, field::kVector);
    if (recordText(*blockRecords, tag, field::kIsMoving) != kYes) return refuseTap();

    clockStopped = false;
    boardBusy = true;
    undoTag = tag;
    if (itemUndo != nullptr) itemUndo->setEnabled(true);
    touchedPos = launched->getPosition();
    sounds::play(sounds::kBlock, isSound);

    if (!findTarget(vector)) return refuseTap();

    engine::Sprite* behind = nullptr;
    for (const auto& item : staticBlocks->items()) {
        engine::Sprite* block = asBlock(item.get());
        if (block != nullptr && isNear(block->getPosition(), vacatedSlot)) {
            behind = block;
            break;
        }
    }
    if (behind == nullptr) return refuseTap();

    // The block behind counts as the front block from now on, though it
    // reaches the front slot only when its advance ends.
    setRecord(*blockRecords, behind->getTag(), field::kFront, "1");
    launchDirection = travelOfLetter(vector)->code;
    movingTag = tag;
    behind->runAction(engine::Sequence::create({
        engine::MoveTo::create(kAdvanceSeconds, touchedPos),
        engine::CallFuncN::create([this](engine::Node* node) { initNewSprite(node); }),
    }));
}

void BoardRules::refuseTap() {
    clockStopped = true;
    boardBusy = false;
    undoTag = 0;
    if (itemUndo != nullptr) itemUndo->setEnabled(false);
}

// The nearest board block in the launched block's line decides where it
// stops: the cell just before it. The line is matched exactly, since board
// blocks and queue slots of one line share their coordinate.
bool BoardRules::findTarget(const std::string& vector) {
    const Travel* travel = travelOfLetter(vector);
    if (travel == nullptr) return false;
    const int s = travel->sign();
    const float across = travel->across(touchedPos);
    std::optional<float> nearest;
    for (const auto& item : dynamicBlocks->items()) {
        const engine::Sprite* block = asBlock(item.get());
        if (block == nullptr || travel->across(block->getPosition()) != across) continue;
        const float along = travel->along(block->getPosition());
        // Strictly nearer replaces: among equals the first in the array stays.
        if (!nearest || s * along < s * *nearest) nearest = along;
    }
    if (!nearest) return false;
    const long long n = wholePart(*nearest);
    const long long stop = n - static_cast<long long>(s) * blockSize;
    // The cell next to the front slot is taken: no room to fly.
    if (travel->along(touchedPos) == static_cast<float>(stop)) return false;
    targetPos = travel->place(static_cast<float>(stop), across);
    vacatedSlot = travel->place(travel->along(touchedPos) - static_cast<float>(s * blockSize), across);
    return true;
}

void BoardRules::initNewSprite(engine::Node* /*node*/) {
    if (launchDirection > 0) Static_New(engine::String::create("0"), false);
}

void BoardRules::delMoveSprite(engine::Node* node) {
    // The board holds the block from here on; append before removing, so the
    // arrays never let go of it in between.
    dynamicBlocks->addObject(node);
    staticBlocks->removeObject(node);
    if (node != nullptr) setRecord(*blockRecords, node->getTag(), field::kFront, "0");
    initBlockContact(node);
}

}  // namespace game
