// A new board: queues, base blocks, the level set's fixed blocks and the
// first two previews.
#include <cstdint>

#include "board/board_rules.h"
#include "common/level_sets.h"
#include "common/pictures.h"
#include "engine/collections.h"
#include "engine/platform.h"
#include "engine/sprite.h"

namespace game {

namespace {

// The queues in filling order, with their letters. The bottom queue is made
// back row first, the others front row first.
struct QueueFill {
    Queue queue;
    const char* letter;
    bool frontFirst;
};
constexpr QueueFill kQueueFills[] = {
    {Queue::Bottom, letter::kUp, false},
    {Queue::Left, letter::kRight, true},
    {Queue::Top, letter::kDown, true},
    {Queue::Right, letter::kLeft, true},
};
// Each line has a front and a back slot, so a queue takes 20 blocks and the four take 80. The
// check of a saved board counts on the same ten lines.
constexpr int kQueueLines = 10;

// The five blocks every new board starts with, in placing order.
struct BaseBlock {
    int color, column, row;
};
constexpr BaseBlock kBaseBlocks[] = {
    {kRed, 4, 6}, {kOrange, 5, 6}, {kPurple, 6, 5}, {kGreen, 6, 4}, {kBlue, 5, 3},
};

// A board whose "Status" names no set still gets coloured queues: those of
// the first set.
constexpr int kFallbackColourCount = 5;

}  // namespace

// Computed afresh on each call, so screenSize and blockSize must be set before a block is placed.
BoardGeometry BoardRules::geometry() const {
    return BoardGeometry{engine::Vec2(screenSize.width / 2, screenSize.height / 2), blockSize};
}

// hasEveryResource() checks the frames of colours 1 up to this count and drawColour() draws from
// the same range, so a drawn colour has had its frame looked up. The count must be above 0, as
// drawColour() divides by it.
int BoardRules::coloursInPlay(int set) {
    const LevelSetInfo* info = levelSetInfo(set);
    return info != nullptr ? info->colourCount : kFallbackColourCount;
}

int BoardRules::drawColour() const {
    const auto colours = static_cast<std::uint32_t>(coloursInPlay(levelSet));
    // With 5 colours the remainder is 0 to 4 and the result 1 to 5; 0 is no colour.
    return 1 + static_cast<int>(engine::RandomSource::getInstance()->next() % colours);
}

engine::Sprite* BoardRules::addBlock(const engine::Vec2& position, engine::Array& into, const BlockRecord& record) {
    // The tag ties the sprite to its record: both are filed under it. It is used up even when the
    // frame is missing; then null is returned and neither sprite nor record is added.
    const int tag = ++tagCounter;
    engine::Sprite* block = engine::Sprite::createWithSpriteFrameName(blockFrame(record.color));
    if (block == nullptr) return nullptr;
    block->setPosition(position);
    boardNode().addChild(block, 1, tag);
    into.addObject(block);
    writeRecord(*blockRecords, tag, record);
    return block;
}

void BoardRules::placeFixedBlock(int column, int row, int color) {
    BlockRecord record;
    record.color = color;
    addBlock(cellCentre(gridOrigin, blockSize, column, row), *dynamicBlocks, record);
}

void BoardRules::InitBlockNew() {
    const BoardGeometry g = geometry();
    for (const QueueFill& fill : kQueueFills) {
        for (int k = 0; k < 2 * kQueueLines; ++k) {
            const bool firstRow = k < kQueueLines;
            // Front when the two flags agree. The bottom queue has frontFirst false, so k = 0 to 9
            // fill its back slots and k = 10 to 19 its front ones; the other queues go the other
            // way round.
            const bool front = firstRow == fill.frontFirst;
            BlockRecord record;
            record.color = drawColour();
            record.front = front;
            record.vector = fill.letter;
            addBlock(g.queueSlot(fill.queue, k % kQueueLines, front), *staticBlocks, record);
        }
    }
    // Must come before the fixed blocks, since placeFixedBlock() works out its cells from this
    // member.
    gridOrigin = g.gridOrigin();
    for (const BaseBlock& base : kBaseBlocks) placeFixedBlock(base.column, base.row, base.color);
    switch (levelSet) {
        case kBeginner: LevelsBeginer(); break;
        case kExpert: LevelsExpert(); break;
        case kMaster: LevelsMaster(); break;
        default: break;  // no set, no fixed blocks
    }
}

void BoardRules::placeLevelSet(int set, int level) {
    const LevelSetInfo* info = levelSetInfo(set);
    if (info == nullptr) return;
    for (const LevelBlock& entry : levelList(*info)) {
        // Entries add up with the level: level 3 places those with a minLevel of 1, 2 and 3.
        if (level >= entry.minLevel) placeFixedBlock(entry.column, entry.row, entry.color);
    }
}

void BoardRules::LevelsBeginer() { placeLevelSet(kBeginner, begLevel); }
void BoardRules::LevelsExpert() { placeLevelSet(kExpert, expLevel); }
void BoardRules::LevelsMaster() { placeLevelSet(kMaster, masLevel); }

// Shared by the new board and the refill. The letter in the record is what refillAfterLaunch()
// later finds this block by in staticBlocks, in order to promote it.
void BoardRules::addAfterNextPreview(int color) {
    BlockRecord record;
    record.color = color;
    record.vector = letter::kAfterNext;
    if (engine::Sprite* preview = addBlock(geometry().afterNextPreviewPlace(), *staticBlocks, record)) {
        preview->setScale(0.7f);
    }
}

void BoardRules::Static_New(engine::String* /*text*/, bool first) {
    // Only the first call makes both previews. Later ones go to the refill, which relies on the
    // launch having set launchDirection, vacatedSlot and movingTag.
    if (!first) return refillAfterLaunch();
    const int next = drawColour();
    const int afterNext = drawColour();
    BlockRecord record;
    record.color = next;
    record.vector = letter::kNext;
    addBlock(geometry().nextPreviewPlace(), *staticBlocks, record);
    addAfterNextPreview(afterNext);
}

}  // namespace game
