// Landing: the contact group around a block that came to rest, and the
// removal of a group of three or more.
#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "board/board_rules.h"
#include "common/sounds.h"
#include "engine/actions.h"
#include "engine/collections.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/sprite.h"

namespace game {

namespace {

constexpr int kSmallestGroup = 3;
constexpr float kShrinkSeconds = 0.2f;
constexpr float kShrinkScale = 0.3f;
constexpr float kFadeSeconds = 0.1f;

engine::Sprite* asBlock(engine::Ref* item) { return dynamic_cast<engine::Sprite*>(item); }

// The cells one step away from a point: below, above, right and left.
enum Step { kBelow, kAbove, kRight, kLeft };

engine::Vec2 stepFrom(const engine::Vec2& p, Step step, float bs) {
    switch (step) {
        case kBelow: return engine::Vec2(p.x, p.y - bs);
        case kAbove: return engine::Vec2(p.x, p.y + bs);
        case kRight: return engine::Vec2(p.x + bs, p.y);
        case kLeft: return engine::Vec2(p.x - bs, p.y);
    }
    return p;
}

// Reached through the neighbour on one side, the search looks on in the
// three directions that do not lead back to the centre.
struct Reach {
    Step toNeighbour;
    Step further[3];
};
constexpr Reach kReaches[] = {
    {kBelow, {kBelow, kRight, kLeft}},
    {kAbove, {kAbove, kRight, kLeft}},
    {kRight, {kAbove, kBelow, kRight}},
    {kLeft, {kAbove, kBelow, kLeft}},
};

}  // namespace

bool BoardRules::spriteContak(const engine::Vec2& a, const engine::Vec2& b) const {
    return wholePart(std::fabs(a.x - b.x)) < 2 && wholePart(std::fabs(a.y - b.y)) < 2;
}

void BoardRules::initBlockContact(engine::Node* /*node*/) {
    const engine::Sprite* landed = blockWithTag(movingTag);
    if (landed == nullptr) return endStepWithoutGroup();
    BlokCheckContact(landed->getPosition(), recordInt(*blockRecords, movingTag, field::kColor));
}

// Not a flood fill: the search reaches the cells within two orthogonal
// steps, each through a neighbour of the colour, and enters a block once per
// way it is reached. A block diagonal to the centre, reached through both
// cells between, is entered twice and so weighs more in the score.
void BoardRules::BlokCheckContact(const engine::Vec2& position, int color) {
    const std::string colour = std::to_string(color);
    const float bs = static_cast<float>(blockSize);
    auto hasColour = [&](const engine::Sprite* block) {
        return recordText(*blockRecords, block->getTag(), field::kColor) == colour;
    };
    auto enter = [&](engine::Sprite* block) {
        contactGroup->addObject(block);
        setRecord(*blockRecords, block->getTag(), field::kIsCheckContact, kYes);
    };

    // Snapshots: entering a block changes neither array, but the walk must
    // not depend on that.
    const std::vector<engine::RefPtr<engine::Ref>> blocks = dynamicBlocks->items();
    for (const auto& a : blocks) {
        engine::Sprite* first = asBlock(a.get());
        if (first == nullptr || !hasColour(first)) continue;
        if (spriteContak(position, first->getPosition())) enter(first);
        for (const Reach& reach : kReaches) {
            if (!spriteContak(stepFrom(position, reach.toNeighbour, bs), first->getPosition())) continue;
            enter(first);
            for (const auto& b : blocks) {
                engine::Sprite* second = asBlock(b.get());
                if (second == nullptr || !hasColour(second)) continue;
                for (Step further : reach.further) {
                    if (spriteContak(stepFrom(first->getPosition(), further, bs), second->getPosition())) {
                        enter(second);
                        break;
                    }
                }
            }
        }
    }
    if (static_cast<int>(contactGroup->count()) < kSmallestGroup) return endStepWithoutGroup();
    removeContactGroup();
}

void BoardRules::endStepWithoutGroup() {
    for (const auto& item : dynamicBlocks->items()) {
        if (const engine::Sprite* block = asBlock(item.get())) {
            setRecord(*blockRecords, block->getTag(), field::kIsCheckContact, kNo);
        }
    }
    contactGroup->removeAllObjects();
    if (slideInProgress) {
        slideInProgress = false;
        Dynamic_isMoving();
        return;
    }
    Static_isMoving();
    boardBusy = false;
}

void BoardRules::removeContactGroup() {
    const long long n = static_cast<long long>(contactGroup->count());
    // The score starts from the stored one, which may be any int; the sum
    // stays in range.
    levelScore = static_cast<int>(std::clamp<long long>(levelScore + n * n, INT_MIN, INT_MAX));
    if (scoreLabel != nullptr) scoreLabel->setString(std::to_string(levelScore));

    // Each block once, in the order of its first entry.
    std::vector<engine::Sprite*> removed;
    for (const auto& item : contactGroup->items()) {
        engine::Sprite* block = asBlock(item.get());
        bool seen = false;
        for (const engine::Sprite* r : removed) seen = seen || r == block;
        if (block != nullptr && !seen) removed.push_back(block);
    }
    for (engine::Sprite* block : removed) {
        removeRecord(*blockRecords, block->getTag());
        // `contactGroup` still holds the block, and the board as its parent.
        dynamicBlocks->removeObject(block);
        std::vector<engine::Action*> steps = {
            engine::Spawn::create({engine::ScaleTo::create(kShrinkSeconds, kShrinkScale),
                                   engine::FadeOut::create(kFadeSeconds)}),
            engine::RemoveSelf::create(true),
        };
        if (block == removed.back()) {
            steps.push_back(engine::CallFuncN::create([this](engine::Node* node) { DelMeEnd(node); }));
        }
        block->runAction(engine::Sequence::create(steps));
    }
    contactGroup->removeAllObjects();

    // A launch that removed blocks can no longer be undone.
    undoTag = 0;
    if (itemUndo != nullptr) itemUndo->setEnabled(false);
    // The clock stops with the last block; the level ends when the move does.
    if (dynamicBlocks->count() == 0) clockStopped = true;
    sounds::play(sounds::kDelete, isSound);
}

void BoardRules::DelMeEnd(engine::Node* /*node*/) {
    saveAfterSlide = true;
    Dynamic_isMoving();
}

}  // namespace game
