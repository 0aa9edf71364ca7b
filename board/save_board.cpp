// Saving the level in progress.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "board/board_rules.h"
#include "board/saved_board.h"
#include "common/level_sets.h"
#include "engine/collections.h"
#include "engine/file_writer.h"
#include "engine/plist_text.h"
#include "engine/settings_store.h"
#include "engine/sprite.h"

namespace game {

namespace {

// The record values a saved entry copies, in the order they are written.
constexpr const char* kRecordFields[] = {
    field::kColor, field::kFront, field::kVector, field::kIsMoving, field::kIsCheckContact,
};

// Texts built in place, without allocating: the save formats some 800
// of them in one frame.
class Text {
public:
    Text& clear() {
        size_ = 0;
        return *this;
    }
    Text& add(std::string_view part) {
        const std::size_t n = std::min(part.size(), sizeof buffer_ - size_);
        std::memcpy(buffer_ + size_, part.data(), n);
        size_ += n;
        return *this;
    }
    // "%d" / "%ld".
    Text& add(long number) {
        size_ = static_cast<std::size_t>(std::to_chars(buffer_ + size_, buffer_ + sizeof buffer_, number).ptr - buffer_);
        return *this;
    }
    // "%f" of a position: whole numbers, as board and queue places are, are
    // written directly; any other value goes through printf.
    Text& addFixed(float value) {
        if (value == std::trunc(value) && std::fabs(value) < 1e9f && !std::signbit(value)) {
            return add(static_cast<long>(value)).add(".000000");
        }
        const int n = std::snprintf(buffer_ + size_, sizeof buffer_ - size_, "%f", static_cast<double>(value));
        if (n > 0) size_ = std::min(size_ + static_cast<std::size_t>(n), sizeof buffer_ - 1);
        return *this;
    }
    std::string_view view() const { return std::string_view(buffer_, size_); }

private:
    char buffer_[96];
    std::size_t size_ = 0;
};

// Writes the entries of one array's blocks, numbered on from `entry`, in
// the order a dictionary of them would hold them.
void addEntries(engine::plist::StringDictionaryWriter& saved, const engine::Array& blocks, const char* kind,
                const engine::Dictionary& records, int& entry) {
    std::string key;  // keeps its room from one key to the next
    Text value;
    for (const auto& item : blocks.items()) {
        const auto* block = dynamic_cast<const engine::Node*>(item.get());
        if (block == nullptr) continue;
        ++entry;
        const int tag = block->getTag();
        auto keyOf = [&](const char* field) -> const std::string& {
            key.clear();
            appendRecordKey(key, tag, field);
            return key;
        };
        saved.add(keyOf("X"), value.clear().addFixed(block->getPositionX()).view());
        saved.add(keyOf("Y"), value.clear().addFixed(block->getPositionY()).view());
        saved.add(value.clear().add(saved::kEntryTag).add(entry).view(), std::to_string(tag));
        saved.add(value.clear().add(saved::kEntryKind).add(entry).view(), kind);
        for (const char* f : kRecordFields) {
            const std::string& field = keyOf(f);
            saved.add(field, records.valueForKey(field)->str());
        }
    }
}

}  // namespace

void BoardRules::goSaveLevel() {
    const LevelSetInfo* set = levelSetInfo(levelSet);
    // A board that has asked for another screen writes nothing any more.
    if (set != nullptr && !leaving) {
        // The entries go straight into the file's text, in the order of a
        // dictionary of strings filled as the save fills it: building that
        // dictionary cost most of the frame.
        const std::size_t blocks = staticBlocks->count() + dynamicBlocks->count();
        engine::plist::StringDictionaryWriter saved(2 + 9 * blocks);
        Text number;
        saved.add(saved::kCount, number.add(static_cast<long>(blocks)).view());
        saved.add(saved::kMaxTag, number.clear().add(tagCounter).view());
        int entry = 0;
        addEntries(saved, *staticBlocks, saved::kStatic, *blockRecords, entry);
        addEntries(saved, *dynamicBlocks, saved::kDynamic, *blockRecords, entry);
        // Written atomically beside the frame: a failed write leaves the last
        // save whole. The level's time and score are stored either way.
        engine::writeFileInBackground(savedBoardPath(*set), saved.finish());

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
