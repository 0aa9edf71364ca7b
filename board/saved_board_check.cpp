// The whole-board check of a saved board, before it is rebuilt.
#include <cstddef>
#include <initializer_list>
#include <string>
#include <unordered_set>

#include "board/block_records.h"
#include "board/saved_board.h"
#include "engine/collections.h"

namespace game {

namespace {

// Tags, "max_tag" and "count" are written with "%d" / "%ld". Nine digits at
// most keep every tag the board gives out after a load far from overflow.
constexpr std::size_t kMaxNumberDigits = 9;
// Every entry has two numbered keys and seven keyed by its tag.
constexpr long long kKeysPerEntry = 9;
constexpr long long kKeysBesideEntries = 2;

// The text of `key`, or nothing when the key is missing or not a string.
const engine::String* textOf(const engine::Dictionary& saved, const std::string& key) {
    return dynamic_cast<const engine::String*>(saved.objectForKey(key));
}

// A whole number as "%d" writes a non-negative one; -1 otherwise.
long wholeNumber(const engine::String* text) {
    if (text == nullptr) return -1;
    const std::string& s = text->str();
    if (s.empty() || s.size() > kMaxNumberDigits) return -1;
    long value = 0;
    for (const char c : s) {
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

// A decimal number as "%f" writes it: an optional minus, digits, and an
// optional fraction.
bool isDecimal(const engine::String* text) {
    if (text == nullptr) return false;
    const std::string& s = text->str();
    std::size_t i = s.empty() || s[0] != '-' ? 0 : 1;
    std::size_t digits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
    if (digits == 0) return false;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
    }
    return i == s.size();
}

bool isOneOf(const engine::String* text, std::initializer_list<const char*> allowed) {
    if (text == nullptr) return false;
    for (const char* a : allowed) {
        if (text->str() == a) return true;
    }
    return false;
}

}  // namespace

bool savedBoardIsWhole(const engine::Dictionary& saved) {
    const long count = wholeNumber(textOf(saved, saved::kCount));
    if (count < 1) return false;
    if (kKeysBesideEntries + kKeysPerEntry * count > static_cast<long long>(saved.count())) return false;
    const long maxTag = wholeNumber(textOf(saved, saved::kMaxTag));
    if (maxTag < 1) return false;

    std::unordered_set<long> tags;
    int nextPreviews = 0;
    int afterNextPreviews = 0;
    for (long i = 1; i <= count; ++i) {
        const std::string number = std::to_string(i);
        const long tag = wholeNumber(textOf(saved, saved::kEntryTag + number));
        if (tag < 1 || tag > maxTag || !tags.insert(tag).second) return false;
        if (!isOneOf(textOf(saved, saved::kEntryKind + number), {saved::kStatic, saved::kDynamic})) return false;

        const int t = static_cast<int>(tag);
        if (!isDecimal(textOf(saved, recordKey(t, "X"))) || !isDecimal(textOf(saved, recordKey(t, "Y")))) return false;
        if (!isOneOf(textOf(saved, recordKey(t, field::kColor)), {"1", "2", "3", "4", "5", "6", "7"})) return false;
        if (!isOneOf(textOf(saved, recordKey(t, field::kFront)), {"0", "1"})) return false;
        if (!isOneOf(textOf(saved, recordKey(t, field::kIsMoving)), {kYes, kNo})) return false;
        if (!isOneOf(textOf(saved, recordKey(t, field::kIsCheckContact)), {kYes, kNo})) return false;
        const engine::String* vector = textOf(saved, recordKey(t, field::kVector));
        if (!isOneOf(vector, {letter::kUp, letter::kDown, letter::kRight, letter::kLeft, letter::kFixed,
                              letter::kNext, letter::kAfterNext})) {
            return false;
        }
        if (vector->str() == letter::kNext) ++nextPreviews;
        if (vector->str() == letter::kAfterNext) ++afterNextPreviews;
    }
    return nextPreviews == 1 && afterNextPreviews == 1;
}

}  // namespace game
