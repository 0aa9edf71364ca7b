// Saving the level in progress.
#include <string>

#include "board/board_rules.h"
#include "board/saved_board.h"
#include "common/level_sets.h"
#include "engine/collections.h"
#include "engine/settings_store.h"
#include "engine/sprite.h"

namespace game {

namespace {

// The record values a saved entry copies, in the order they are written.
constexpr const char* kRecordFields[] = {
    field::kColor, field::kFront, field::kVector, field::kIsMoving, field::kIsCheckContact,
};

std::string entryKey(const char* prefix, int i) { return prefix + std::to_string(i); }

// Adds the entries of one array's blocks, numbered on from `entry`.
void addEntries(engine::Dictionary& saved, const engine::Array& blocks, const char* kind,
                const engine::Dictionary& records, int& entry) {
    for (const auto& item : blocks.items()) {
        const auto* block = dynamic_cast<const engine::Node*>(item.get());
        if (block == nullptr) continue;
        ++entry;
        const int tag = block->getTag();
        saved.setObject(engine::String::createWithFormat("%f", static_cast<double>(block->getPositionX())),
                        recordKey(tag, "X"));
        saved.setObject(engine::String::createWithFormat("%f", static_cast<double>(block->getPositionY())),
                        recordKey(tag, "Y"));
        saved.setObject(engine::String::createWithFormat("%d", tag), entryKey(saved::kEntryTag, entry));
        saved.setObject(engine::String::create(kind), entryKey(saved::kEntryKind, entry));
        // Record texts are immutable shared strings: the save holds the
        // same objects as the records.
        for (const char* f : kRecordFields) {
            const std::string key = recordKey(tag, f);
            engine::Ref* value = records.objectForKey(key);
            saved.setObject(value != nullptr ? value : engine::String::create(""), key);
        }
    }
}

}  // namespace

void BoardRules::goSaveLevel() {
    const LevelSetInfo* set = levelSetInfo(levelSet);
    // A board that has asked for another screen writes nothing any more.
    if (set != nullptr && !leaving) {
        engine::RefPtr<engine::Dictionary> saved(engine::Dictionary::create());
        const long count = static_cast<long>(staticBlocks->count() + dynamicBlocks->count());
        saved->setObject(engine::String::createWithFormat("%ld", count), saved::kCount);
        saved->setObject(engine::String::createWithFormat("%d", tagCounter), saved::kMaxTag);
        int entry = 0;
        addEntries(*saved, *staticBlocks, saved::kStatic, *blockRecords, entry);
        addEntries(*saved, *dynamicBlocks, saved::kDynamic, *blockRecords, entry);
        // Written atomically beside the frame: a failed write leaves the last
        // save whole. The level's time and score are stored either way.
        saved->writeToFileInBackground(savedBoardPath(*set));

        const int levels[] = {begLevel, expLevel, masLevel};
        const LevelKeys keys = levelKeys(*set, levels[set->id]);
        engine::SettingsStore& store = *engine::SettingsStore::getInstance();
        store.setIntegerForKey(keys.secUnits, secUnits);
        store.setIntegerForKey(keys.secTens, secTens);
        store.setIntegerForKey(keys.minUnits, minUnits);
        store.setIntegerForKey(keys.minTens, minTens);
        store.setIntegerForKey(keys.score, levelScore);
        store.flush();
    }
    saveAfterSlide = false;
}

}  // namespace game
