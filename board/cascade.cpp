// The slide cascade: after a removal, launched blocks slide on one at a
// time, and a block with nothing ahead leaves the board into the queue on
// the far side.
#include <cmath>

#include "board/board_rules.h"
#include "board/travel.h"
#include "engine/actions.h"
#include "engine/collections.h"
#include "engine/sprite.h"

namespace game {

namespace {

constexpr float kSlideSeconds = 0.2f;
constexpr float kPushBackSeconds = 0.1f;
constexpr float kEntrySeconds = 0.3f;

engine::Sprite* asBlock(engine::Ref* item) { return dynamic_cast<engine::Sprite*>(item); }

// The first line outside the board in the direction of travel: row or
// column 10 going up or right, -1 going down or left.
float lineOutside(const Travel& travel, const GridPoint& origin, int blockSize) {
    const int line = travel.sign() > 0 ? 10 : -1;
    const engine::Vec2 place = cellCentre(origin, blockSize, line, line);
    return travel.vertical() ? place.y : place.x;
}

}  // namespace

void BoardRules::Dynamic_isMoving() {
    slideCandidates->removeAllObjects();
    const float bs = static_cast<float>(blockSize);

    for (const auto& item : dynamicBlocks->items()) {
        engine::Sprite* block = asBlock(item.get());
        if (block == nullptr || recordText(*blockRecords, block->getTag(), field::kIsMoving) != kYes) continue;
        const Travel* travel = travelOfLetter(recordText(*blockRecords, block->getTag(), field::kVector));
        if (travel == nullptr) continue;
        const engine::Vec2 ahead(block->getPositionX() + static_cast<float>(travel->dx) * bs,
                                 block->getPositionY() + static_cast<float>(travel->dy) * bs);
        bool taken = false;
        for (const auto& other : dynamicBlocks->items()) {
            const engine::Sprite* b = asBlock(other.get());
            if (b != nullptr && spriteContak(ahead, b->getPosition())) {
                taken = true;
                break;
            }
        }
        if (!taken) {
            // One block per step: the first eligible in the array.
            slideCandidates->addObject(block);
            break;
        }
    }
    if (slideCandidates->count() == 0) return endCascade();

    engine::Sprite* moving = asBlock(slideCandidates->getObjectAtIndex(0));
    const Travel& travel = *travelOfLetter(recordText(*blockRecords, moving->getTag(), field::kVector));
    const int s = travel.sign();
    const float limit = lineOutside(travel, gridOrigin, blockSize);
    const float along = travel.along(moving->getPosition());
    const float across = travel.across(moving->getPosition());
    float nearest = limit;
    for (const auto& item : dynamicBlocks->items()) {
        const engine::Sprite* b = asBlock(item.get());
        if (b == nullptr || b->getTag() == moving->getTag() || travel.across(b->getPosition()) != across) continue;
        const float at = travel.along(b->getPosition());
        if (s * at > s * along && s * at < s * nearest) nearest = at;
    }
    if (nearest == limit) return startEdgeExit(moving, travel);
    startSlide(moving, travel.place(nearest - static_cast<float>(s) * bs, across));
}

void BoardRules::startSlide(engine::Sprite* block, const engine::Vec2& stop) {
    targetPos = stop;
    slideInProgress = true;
    movingTag = block->getTag();
    // However far, a slide takes the same time.
    block->runAction(engine::Sequence::create({
        engine::MoveTo::create(kSlideSeconds, stop),
        engine::CallFunc::create([this] {
            BlokCheckContact(targetPos, recordInt(*blockRecords, movingTag, field::kColor));
        }),
    }));
}

void BoardRules::startEdgeExit(engine::Sprite* block, const Travel& travel) {
    const float bs = static_cast<float>(blockSize);
    const float across = travel.across(block->getPosition());
    const float frontLine = lineOutside(travel, gridOrigin, blockSize);
    const float backLine = frontLine + static_cast<float>(travel.sign()) * bs;
    const engine::Vec2 frontSlot = travel.place(frontLine, across);
    const engine::Vec2 backSlot = travel.place(backLine, across);

    engine::Sprite* front = nullptr;
    for (const auto& item : staticBlocks->items()) {
        engine::Sprite* b = asBlock(item.get());
        if (b != nullptr && isWide(b->getPosition(), frontSlot)) {
            front = b;
            break;
        }
    }
    // The receiving line drops its back block, and its front block moves
    // back into that slot to make room. A damaged saved board can leave the
    // line without a front block: then the back block stays, so that the
    // line still holds two blocks once the leaving one is in.
    if (front != nullptr) {
        for (const auto& item : staticBlocks->items()) {
            engine::Sprite* back = asBlock(item.get());
            if (back != nullptr && isWide(back->getPosition(), backSlot)) {
                engine::RefPtr<engine::Sprite> keep(back);
                staticBlocks->removeObject(back);
                boardNode().removeChild(back, true);
                break;
            }
        }
    }

    movingTag = block->getTag();
    queueEntrySlot = frontSlot;
    launchDirection = travelOfLetter(travel.receiving)->code;
    auto entered = engine::CallFuncN::create([this](engine::Node* node) { sprite_dynMov_End(node); });
    if (front != nullptr) {
        setRecord(*blockRecords, front->getTag(), field::kFront, "0");
        front->runAction(engine::Sequence::create({
            engine::MoveTo::create(kPushBackSeconds, travel.place(backLine, travel.across(front->getPosition()))),
            entered,
        }));
    } else {
        // The leaving block takes the free front slot after the same pause.
        block->runAction(engine::Sequence::create({engine::DelayTime::create(kPushBackSeconds), entered}));
    }
}

void BoardRules::sprite_dynMov_End(engine::Node* /*node*/) {
    engine::Sprite* leaving = blockWithTag(movingTag);
    const Travel* queue = travelOfCode(launchDirection);
    launchDirection = 0;
    if (leaving == nullptr || queue == nullptr) return Dynamic_isMoving();

    staticBlocks->addObject(leaving);
    dynamicBlocks->removeObject(leaving);
    setRecord(*blockRecords, leaving->getTag(), field::kFront, "1");
    setRecord(*blockRecords, leaving->getTag(), field::kVector, queue->letter);
    // Its arrow and "YES" are judged again by the launchability pass at the
    // end of the cascade.
    leaving->runAction(engine::Sequence::create({
        engine::MoveTo::create(kEntrySeconds, queueEntrySlot),
        engine::CallFunc::create([this] { Dynamic_isMoving(); }),
    }));
}

void BoardRules::endCascade() {
    if (saveAfterSlide) goSaveLevel();
    Static_isMoving();
    boardBusy = false;
}

}  // namespace game
