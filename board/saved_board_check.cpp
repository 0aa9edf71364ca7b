// The whole-board check of a saved board, before it is rebuilt.
#include <array>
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

bool isOneOf(const engine::String* text, std::initializer_list<const char*> allowed) {
    if (text == nullptr) return false;
    for (const char* a : allowed) {
        if (text->str() == a) return true;
    }
    return false;
}

// The step, 0 to 9, that puts `first` + step x `blockSize` nearest to
// `coordinate`; nothing when that is off the ten lines.
std::optional<int> lineNear(float coordinate, float first, int blockSize) {
    const double step = std::round((static_cast<double>(coordinate) - first) / blockSize);
    if (!(step >= 0 && step < kLines)) return std::nullopt;
    return static_cast<int>(step);
}

// Each cell, queue slot and preview place of a board, taken at most once.
class Places {
public:
    explicit Places(const BoardGeometry& geometry) : g_(geometry), origin_(geometry.gridOrigin()) {}

    // A board block at rest stands on a cell of the grid.
    bool takeCell(const engine::Vec2& at) {
        const auto column = lineNear(at.x, static_cast<float>(origin_.x), g_.blockSize);
        const auto row = lineNear(at.y, static_cast<float>(origin_.y), g_.blockSize);
        if (!column || !row || !isNear(cellCentre(origin_, g_.blockSize, *column, *row), at)) return false;
        return take(cells_[static_cast<std::size_t>(*row * kLines + *column)]);
    }

    // A queue block stands in a slot of its letter's queue, the front or the
    // back slot as its Front flag says.
    bool takeSlot(const std::string& vector, bool front, const engine::Vec2& at) {
        for (const auto& q : kQueueLetters) {
            if (vector != q.letter) continue;
            const bool alongX = q.queue == Queue::Bottom || q.queue == Queue::Top;
            const engine::Vec2 first = g_.queueSlot(q.queue, 0, front);
            const auto line = lineNear(alongX ? at.x : at.y, alongX ? first.x : first.y, g_.blockSize);
            if (!line || !isNear(g_.queueSlot(q.queue, *line, front), at)) return false;
            const std::size_t slot = (static_cast<std::size_t>(q.queue) * kLines + *line) * 2 + (front ? 1 : 0);
            return take(slots_[slot]);
        }
        return false;
    }

    // "Z" is either where a new board makes it or where a promotion puts it.
    bool takeNextPreview(const engine::Vec2& at) {
        return (isNear(g_.nextPreviewPlace(), at) || isNear(g_.promotedPreviewPlace(), at)) && take(next_);
    }
    bool takeAfterNextPreview(const engine::Vec2& at) {
        return isNear(g_.afterNextPreviewPlace(), at) && take(afterNext_);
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

bool savedBoardCouldBeSaved(const engine::Dictionary& saved, const BoardGeometry& geometry) {
    const long count = wholeNumber(textOf(saved, saved::kCount));
    if (count < 1 || count > kMostEntries || geometry.blockSize < 1) return false;
    Places places(geometry);
    for (long i = 1; i <= count; ++i) {
        const std::string number = std::to_string(i);
        const int tag = static_cast<int>(wholeNumber(textOf(saved, saved::kEntryTag + number)));
        // Where the load puts the block.
        const engine::Vec2 at(static_cast<float>(saved.valueForKey(recordKey(tag, "X"))->intValue()),
                              static_cast<float>(saved.valueForKey(recordKey(tag, "Y"))->intValue()));
        const std::string vector = saved.valueForKey(recordKey(tag, field::kVector))->str();
        bool placed = false;
        if (saved.valueForKey(saved::kEntryKind + number)->str() == saved::kDynamic) {
            // Fixed blocks and launched blocks that came to rest.
            placed = vector != letter::kNext && vector != letter::kAfterNext && places.takeCell(at);
        } else if (vector == letter::kNext) {
            placed = places.takeNextPreview(at);
        } else if (vector == letter::kAfterNext) {
            placed = places.takeAfterNextPreview(at);
        } else {
            placed = places.takeSlot(vector, saved.valueForKey(recordKey(tag, field::kFront))->str() == "1", at);
        }
        if (!placed) return false;
    }
    return places.queuesFilled();
}

}  // namespace game
