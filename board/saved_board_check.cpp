// The whole-board check of a saved board, before it is rebuilt.
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <optional>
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

constexpr int kLines = 10;  // cells of a row and of a column; lines of a queue
constexpr int kQueues = 4;
// 100 cells, two slots in each of the 40 queue lines and the two previews.
constexpr long kMostEntries = kLines * kLines + kQueues * kLines * 2 + 2;

// The save writes places with "%f", six decimals of the block's float
// position: a place read back lies well within this of where the block stood.
constexpr double kSavedPlaceTolerance = 0.01;

// The queue whose blocks carry each direction letter.
constexpr struct {
    const char* letter;
    Queue queue;
} kQueueLetters[] = {
    {letter::kUp, Queue::Bottom},
    {letter::kRight, Queue::Left},
    {letter::kDown, Queue::Top},
    {letter::kLeft, Queue::Right},
};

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

// The value of a text that isDecimal() accepted; nothing when it is beyond
// a double.
std::optional<double> decimalValue(const engine::String* text) {
    if (text == nullptr) return std::nullopt;
    const std::string& s = text->str();
    double value = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::fixed);
    if (error != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

bool isOneOf(const engine::String* text, std::initializer_list<const char*> allowed) {
    if (text == nullptr) return false;
    for (const char* a : allowed) {
        if (text->str() == a) return true;
    }
    return false;
}

// A block's place as the file gives it and as the load puts it.
struct SavedPlace {
    double x = 0, y = 0;  // the text's value
    engine::Vec2 at;      // the integer part of the text
};

// Whether the file gives `place`, as a save writes it.
bool isWritten(const SavedPlace& saved, const engine::Vec2& place) {
    return std::fabs(saved.x - place.x) <= kSavedPlaceTolerance &&
           std::fabs(saved.y - place.y) <= kSavedPlaceTolerance;
}

// Whether the file gives the whole-number `place`, and the load puts the
// block there: "148.999" is as near to 149 as "149.001" but comes back on 148.
bool isWrittenWhole(const SavedPlace& saved, const engine::Vec2& place) {
    return isWritten(saved, place) && isExact(saved.at, place);
}

// The step, 0 to 9, that puts `first` + step x `blockSize` nearest to
// `coordinate`; nothing when that is off the ten lines.
std::optional<int> lineNear(double coordinate, float first, int blockSize) {
    const double step = std::round((coordinate - first) / blockSize);
    if (!(step >= 0 && step < kLines)) return std::nullopt;
    return static_cast<int>(step);
}

// Each cell, queue slot and preview place of a board, taken at most once.
class Places {
public:
    explicit Places(const BoardGeometry& geometry) : g_(geometry), origin_(geometry.gridOrigin()) {}

    // A board block at rest stands on a cell of the grid.
    bool takeCell(const SavedPlace& saved) {
        const auto column = lineNear(saved.x, static_cast<float>(origin_.x), g_.blockSize);
        const auto row = lineNear(saved.y, static_cast<float>(origin_.y), g_.blockSize);
        if (!column || !row || !isWrittenWhole(saved, cellCentre(origin_, g_.blockSize, *column, *row))) return false;
        return take(cells_[static_cast<std::size_t>(*row * kLines + *column)]);
    }

    // A queue block stands in a slot of its letter's queue, the front or the
    // back slot as its Front flag says, where a new board or an edge exit
    // puts it.
    bool takeSlot(const std::string& vector, bool front, const SavedPlace& saved) {
        for (const auto& q : kQueueLetters) {
            if (vector != q.letter) continue;
            const bool alongX = q.queue == Queue::Bottom || q.queue == Queue::Top;
            const engine::Vec2 first = g_.queueSlot(q.queue, 0, front);
            const auto line = lineNear(alongX ? saved.x : saved.y, alongX ? first.x : first.y, g_.blockSize);
            if (!line) return false;
            if (!isWrittenWhole(saved, g_.queueSlot(q.queue, *line, front)) &&
                !isWrittenWhole(saved, g_.exitSlot(q.queue, *line, front))) {
                return false;
            }
            const std::size_t slot = (static_cast<std::size_t>(q.queue) * kLines + *line) * 2 + (front ? 1 : 0);
            return take(slots_[slot]);
        }
        return false;
    }

    // "Z" is either where a new board makes it or where a promotion puts it
    // (2.1 points apart with 44-point cells). The previews' places have
    // fractions, which the load drops; the next launch puts them back.
    bool takeNextPreview(const SavedPlace& saved) {
        return (isWritten(saved, g_.nextPreviewPlace()) || isWritten(saved, g_.promotedPreviewPlace())) &&
               take(next_);
    }
    bool takeAfterNextPreview(const SavedPlace& saved) {
        return isWritten(saved, g_.afterNextPreviewPlace()) && take(afterNext_);
    }

    bool queuesFilled() const {
        for (const bool taken : slots_) {
            if (!taken) return false;
        }
        return true;
    }

private:
    static bool take(bool& place) {
        if (place) return false;
        place = true;
        return true;
    }

    BoardGeometry g_;
    GridPoint origin_;
    std::array<bool, kLines * kLines> cells_{};
    std::array<bool, kQueues * kLines * 2> slots_{};
    bool next_ = false;
    bool afterNext_ = false;
};

}  // namespace

bool savedBoardIsWhole(const engine::Dictionary& saved) {
    const long count = wholeNumber(textOf(saved, saved::kCount));
    if (count < 1 || count > kMostEntries) return false;
    // Every key belongs to one of the entries: a count below the entries
    // would drop the last blocks unseen.
    if (kKeysBesideEntries + kKeysPerEntry * count != static_cast<long long>(saved.count())) return false;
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

bool savedBoardCouldBeSaved(const engine::Dictionary& saved, const BoardGeometry& geometry) {
    const long count = wholeNumber(textOf(saved, saved::kCount));
    if (count < 1 || count > kMostEntries || geometry.blockSize < 1) return false;
    Places places(geometry);
    for (long i = 1; i <= count; ++i) {
        const std::string number = std::to_string(i);
        const int tag = static_cast<int>(wholeNumber(textOf(saved, saved::kEntryTag + number)));
        const engine::String* xText = saved.valueForKey(recordKey(tag, "X"));
        const engine::String* yText = saved.valueForKey(recordKey(tag, "Y"));
        const auto x = decimalValue(xText);
        const auto y = decimalValue(yText);
        if (!x || !y) return false;
        // Where the load puts the block: the integer part of the text.
        const SavedPlace at{*x, *y,
                            engine::Vec2(static_cast<float>(xText->intValue()), static_cast<float>(yText->intValue()))};
        const std::string vector = saved.valueForKey(recordKey(tag, field::kVector))->str();
        const bool front = saved.valueForKey(recordKey(tag, field::kFront))->str() == "1";
        bool placed = false;
        if (saved.valueForKey(saved::kEntryKind + number)->str() == saved::kDynamic) {
            // Fixed blocks and launched blocks that came to rest.
            placed = vector != letter::kNext && vector != letter::kAfterNext && places.takeCell(at);
        } else if (vector == letter::kNext) {
            // No save marks a preview front: a promotion would carry the
            // mark into a back slot, which would then show an arrow.
            placed = !front && places.takeNextPreview(at);
        } else if (vector == letter::kAfterNext) {
            placed = !front && places.takeAfterNextPreview(at);
        } else {
            placed = places.takeSlot(vector, front, at);
        }
        if (!placed) return false;
    }
    return places.queuesFilled();
}

}  // namespace game
