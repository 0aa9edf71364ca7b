/*
 * Reads the saved board of a level set and decides whether it can be restored. savedBoardIsSound()
 * joins the separate checks, and savedEntryNumbers() gives them, and the load, the entries to
 * walk. Nothing is kept between calls: each answer comes from the dictionary and geometry passed
 * in.
 */
#include "board/saved_board.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "board/block_records.h"
#include "common/level_sets.h"
#include "engine/collections.h"
#include "engine/file_utils.h"
#include "engine/plist.h"

namespace game {

namespace {

// The entry number of a "dictag<i>" key as "%d" writes it (no sign, no
// leading zero), or 0.
long entryNumberOfKey(const std::string& key) {
    const std::size_t prefix = std::strlen(saved::kEntryTag);
    if (key.size() <= prefix || key.size() > prefix + 10 || key.compare(0, prefix, saved::kEntryTag) != 0) return 0;
    // "dictag12" gives 12, but "dictag07" gives 0. Otherwise it would list entry 7 a second time
    // beside "dictag7", the only spelling that entryKey() builds.
    if (key[prefix] == '0') return 0;
    long number = 0;
    for (std::size_t i = prefix; i < key.size(); ++i) {
        if (key[i] < '0' || key[i] > '9') return 0;
        number = number * 10 + (key[i] - '0');
    }
    return number;
}

std::string entryKey(const char* prefix, int i) { return prefix + std::to_string(i); }

}  // namespace

std::vector<int> savedEntryNumbers(const engine::Dictionary& saved) {
    const int count = saved.valueForKey(saved::kCount)->intValue();
    std::vector<int> numbers;
    if (count < 1) return numbers;
    for (const std::string& key : saved.allKeys()) {
        const long i = entryNumberOfKey(key);
        // The upper bound also makes the cast lossless, as count is itself an int.
        if (i >= 1 && i <= count) numbers.push_back(static_cast<int>(i));
    }
    // Sorted as numbers, so that entry 2 comes before entry 10 and the load adds blocks to its
    // arrays in the order they were saved.
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

bool savedBoardIsValid(const engine::Dictionary& saved, const BoardGeometry& geometry) {
    if (saved.count() == 0) return false;
    if (saved.valueForKey(saved::kCount)->intValue() < 1) return false;
    const struct {
        Queue queue;
        bool front;
    } places[] = {{Queue::Bottom, false}, {Queue::Left, true}, {Queue::Top, true}, {Queue::Right, true}};
    // A place's block stands where the new board put it, or where an edge
    // exit into the line put it: a save after such an exit is a board of
    // this layout too.
    auto holds = [&](const auto& place, const engine::Vec2& at) {
        return isExact(geometry.queueSlot(place.queue, 0, place.front), at) ||
               isExact(geometry.exitSlot(place.queue, 0, place.front), at);
    };
    // Starts at 1, so the final 5 stands for four matches.
    int tally = 1;
    for (const int i : savedEntryNumbers(saved)) {
        const int tag = saved.valueForKey(entryKey(saved::kEntryTag, i))->intValue();
        const std::string xKey = recordKey(tag, "X");
        const std::string yKey = recordKey(tag, "Y");
        // An entry lacking a coordinate matches no place, rather than being compared at whatever a
        // missing key reads as.
        if (saved.objectForKey(xKey) == nullptr || saved.objectForKey(yKey) == nullptr) continue;
        const engine::Vec2 at(saved.valueForKey(xKey)->floatValue(), saved.valueForKey(yKey)->floatValue());
        tally += static_cast<int>(std::count_if(std::begin(places), std::end(places),
                                                [&](const auto& place) { return holds(place, at); }));
    }
    return tally == 5;
}

bool savedBoardHasBoardBlocks(const engine::Dictionary& saved) {
    const std::vector<int> numbers = savedEntryNumbers(saved);
    return std::any_of(numbers.begin(), numbers.end(), [&](int i) {
        return saved.valueForKey(entryKey(saved::kEntryKind, i))->str() == saved::kDynamic;
    });
}

bool savedBoardIsSound(const engine::Dictionary& saved, const BoardGeometry& geometry) {
    // The order matters: savedBoardCouldBeSaved() reads tags and record values without checking
    // that they are there, which savedBoardIsWhole() has to establish first. && stops at the first
    // failure.
    return savedBoardIsWhole(saved) && savedBoardCouldBeSaved(saved, geometry) && savedBoardIsValid(saved, geometry);
}

engine::Dictionary* readSavedBoard(const LevelSetInfo& set) {
    const std::string path = savedBoardPath(set);
    // Has to run before the read, which then finds a file. The empty dictionary has no "count", so
    // savedBoardIsSound() refuses it.
    if (!engine::FileUtils::getInstance()->isFileExist(path)) emptySavedBoard(set);
    engine::Dictionary* saved = engine::Dictionary::create();
    if (saved != nullptr) engine::plist::readDictionaryFile(path, *saved, engine::plist::RepeatedKeys::Refuse);
    // Null when no dictionary could be created, so test it before use.
    return saved;
}

}  // namespace game
