// Taking back the last launch that removed nothing.
#include <string>

#include "board/board_rules.h"
#include "common/sounds.h"
#include "engine/actions.h"
#include "engine/collections.h"
#include "engine/menu.h"
#include "engine/sprite.h"

namespace game {

namespace {

constexpr float kReturnSeconds = 0.3f;

// How a queue line lies for each direction letter: the unit step from the
// board out towards the queue. The front block is the nearest block on the
// launched block's line on that side; the refill block stands one cell
// further out.
struct QueueSide {
    const char* letter;
    int dx, dy;
    bool frontJumps;  // the top queue's front block is put back at once
};
constexpr QueueSide kSides[] = {
    {letter::kDown, 0, 1, true},    // top queue
    {letter::kUp, 0, -1, false},    // bottom queue
    {letter::kLeft, 1, 0, false},   // right queue
    {letter::kRight, -1, 0, false}, // left queue
};

const QueueSide* sideOf(const std::string& vector) {
    for (const QueueSide& side : kSides) {
        if (vector == side.letter) return &side;
    }
    return nullptr;
}

engine::Sprite* spriteAt(const engine::Array& blocks, std::size_t i) {
    return dynamic_cast<engine::Sprite*>(blocks.getObjectAtIndex(i));
}

// How far `p` lies out from `from` towards the queue, on the same line; a
// negative value when it is not on that line on the queue side.
float outwardDistance(const QueueSide& side, const engine::Vec2& from, const engine::Vec2& p) {
    if (side.dx == 0) {
        if (p.x != from.x) return -1;
        const float d = (p.y - from.y) * static_cast<float>(side.dy);
        return d > 0 ? d : -1;
    }
    if (p.y != from.y) return -1;
    const float d = (p.x - from.x) * static_cast<float>(side.dx);
    return d > 0 ? d : -1;
}

}  // namespace

void BoardRules::goUndo(engine::Ref* /*sender*/) {
    if (endShown || leaving) return;

    // The launched block: on the board only once it has landed.
    engine::Sprite* launched = nullptr;
    for (std::size_t i = 0; i < dynamicBlocks->count() && launched == nullptr; ++i) {
        engine::Sprite* block = spriteAt(*dynamicBlocks, i);
        if (block != nullptr && block->getTag() == undoTag) launched = block;
    }
    if (launched == nullptr || undoTag == 0) return;
    const std::string vector = recordText(*blockRecords, undoTag, field::kVector);
    const QueueSide* side = sideOf(vector);
    if (side == nullptr) return;
    const engine::Vec2 from = launched->getPosition();

    // The front block, found by place rather than by array order.
    engine::Sprite* front = nullptr;
    float nearest = 0;
    for (std::size_t i = 0; i < staticBlocks->count(); ++i) {
        engine::Sprite* block = spriteAt(*staticBlocks, i);
        if (block == nullptr || recordText(*blockRecords, block->getTag(), field::kVector) != vector) continue;
        const float d = outwardDistance(*side, from, block->getPosition());
        if (d > 0 && (front == nullptr || d < nearest)) {
            front = block;
            nearest = d;
        }
    }
    if (front == nullptr) return;
    const engine::Vec2 p = front->getPosition();
    const float bs = static_cast<float>(blockSize);
    const engine::Vec2 back(p.x + bs * static_cast<float>(side->dx), p.y + bs * static_cast<float>(side->dy));

    engine::Sprite* refill = nullptr;
    for (std::size_t i = 0; i < staticBlocks->count() && refill == nullptr; ++i) {
        engine::Sprite* block = spriteAt(*staticBlocks, i);
        if (block != nullptr && block->getPosition() == back) refill = block;
    }
    if (refill == nullptr) return;

    // Hold on to the blocks while they change arrays.
    const engine::RefPtr<engine::Sprite> keepLaunched(launched);
    const engine::RefPtr<engine::Sprite> keepFront(front);
    staticBlocks->removeObject(refill);
    boardNode().removeChild(refill, true);

    launched->runAction(engine::Sequence::create({
        engine::MoveTo::create(kReturnSeconds, p),
        engine::CallFuncN::create([this](engine::Node* node) { undoisMoving(node); }),
    }));
    staticBlocks->addObject(launched);
    dynamicBlocks->removeObject(launched);
    const int launchedTag = launched->getTag();
    blockRecords->setObject(engine::String::create("1"), recordKey(launchedTag, field::kFront));
    blockRecords->setObject(engine::String::create(vector), recordKey(launchedTag, field::kVector));
    // Taps wait for the launched block to stand in its slot again.
    undoReturning = true;

    if (side->frontJumps) {
        front->setPosition(back);
    } else {
        front->runAction(engine::MoveTo::create(kReturnSeconds, back));
    }
    const int frontTag = front->getTag();
    blockRecords->setObject(engine::String::create("0"), recordKey(frontTag, field::kFront));
    blockRecords->setObject(engine::String::create(kNo), recordKey(frontTag, field::kIsCheckContact));

    undoTag = 0;
    if (itemUndo != nullptr) itemUndo->setEnabled(false);
    sounds::play(sounds::kClick, isSound);
}

void BoardRules::undoisMoving(engine::Node* /*sender*/) {
    undoReturning = false;
    Static_isMoving();
}

}  // namespace game
