/*
 * Implements shared text, list and map objects and the forgiving number parsing behind the text.
 * The map keeps its entries in a vector, in the order keys were first set, and finds them through
 * a separate table of slots that hold the entry number plus one. Removal leaves a hole in the
 * vector and a marker in the table until a rebuild clears them. Probing relies on a table size
 * that is a power of two and on some slots staying empty.
 */
#include "engine/collections.h"

#include <cctype>
#include <charconv>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "engine/plist.h"

namespace engine {

namespace {
// Made before main, so that leak counts in tests never see it appear.
const String g_emptyString;
}  // namespace

String* String::create(const std::string& text) {
    return createWith<String>([&](String* s) { return s->init(text); });
}

String* String::createWithFormat(const char* format, ...) {
    // Most texts are short numbers: one pass into a small buffer, a second
    // only for a long text.
    char small[128];
    va_list args;
    va_start(args, format);
    // The first pass uses up `args`, so the second needs its own copy. 127 characters still fit
    // the small buffer with their terminator; 128 take the second pass. A formatting error gives a
    // negative count and so an empty text.
    va_list copy;
    va_copy(copy, args);
    const int needed = std::vsnprintf(small, sizeof small, format, args);
    std::string text;
    if (needed > 0 && static_cast<std::size_t>(needed) < sizeof small) {
        text.assign(small, static_cast<std::size_t>(needed));
    } else if (needed > 0) {
        text.resize(static_cast<std::size_t>(needed) + 1);
        std::vsnprintf(text.data(), text.size(), format, copy);
        text.resize(static_cast<std::size_t>(needed));
    }
    va_end(copy);
    va_end(args);
    return create(text);
}

int parseLeadingInt(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long value = 0;
    bool any = false;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        any = true;
        // Digits are ignored once the value passes 2147483648, so a long run cannot overflow, yet
        // the value is large enough for the clamp below: "99999999999" stops at 9999999999 and
        // gives INT_MAX.
        if (value <= static_cast<long long>(INT_MAX) + 1) value = value * 10 + (text[i] - '0');
    }
    if (!any) return 0;
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

double parseLeadingDouble(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    // from_chars accepts a leading minus but neither blanks nor a plus, so those are skipped by
    // hand.
    if (i < text.size() && text[i] == '+') ++i;
    double value = 0.0;
    const char* first = text.data() + i;
    const char* last = text.data() + text.size();
    auto result = std::from_chars(first, last, value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) return 0.0;
    if (result.ec != std::errc()) return 0.0;
    return value;
}

int String::intValue() const { return parseLeadingInt(text_); }

double String::doubleValue() const { return parseLeadingDouble(text_); }

float parseLeadingFloat(const std::string& text) {
    const double d = parseLeadingDouble(text);
    if (d > 3.4e38 || d < -3.4e38) return 0.0f;
    return static_cast<float>(d);
}

float String::floatValue() const { return parseLeadingFloat(text_); }

bool String::boolValue() const {
    if (text_.empty()) return false;
    if (text_ == "true" || text_ == "YES" || text_ == "yes") return true;
    // "2" and "-1" are true, while "0.5" and "True" are false, as both give the whole number 0.
    return intValue() != 0;
}

Array* Array::create() { return createObject<Array>(); }

void Array::addObject(Ref* object) {
    if (object != nullptr) items_.emplace_back(object);
}

void Array::insertObject(Ref* object, std::size_t index) {
    if (object == nullptr) return;
    if (index > items_.size()) index = items_.size();
    items_.insert(items_.begin() + static_cast<long>(index), RefPtr<Ref>(object));
}

void Array::removeObject(Ref* object) {
    for (auto it = items_.begin(); it != items_.end(); ++it) {
        if (it->get() == object) {
            RefPtr<Ref> keep = *it;  // released after the vector is consistent
            items_.erase(it);
            return;
        }
    }
}

void Array::removeObjectAtIndex(std::size_t index) {
    if (index >= items_.size()) return;
    RefPtr<Ref> keep = items_[index];
    items_.erase(items_.begin() + static_cast<long>(index));
}

Ref* Array::getObjectAtIndex(std::size_t index) const {
    return index < items_.size() ? items_[index].get() : nullptr;
}

bool Array::containsObject(const Ref* object) const { return getIndexOfObject(object) >= 0; }

// Compares addresses, not contents: two strings with the same text are different elements.
long Array::getIndexOfObject(const Ref* object) const {
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (items_[i].get() == object) return static_cast<long>(i);
    }
    return -1;
}

Dictionary* Dictionary::create() { return createObject<Dictionary>(); }

Dictionary* Dictionary::createWithContentsOfFile(const std::string& path) {
    Dictionary* d = create();
    if (d != nullptr) plist::readDictionaryFile(path, *d);
    return d;
}

bool Dictionary::writeToFile(const std::string& path) const { return plist::writeDictionaryFile(*this, path); }

bool Dictionary::writeToFileInBackground(const std::string& path) const {
    return plist::writeDictionaryFileInBackground(*this, path);
}

// Returns a position in `slots_`, not an entry number. Hash 35 in 16 slots starts at position 3,
// and the probe wraps at the end. A removed marker is stepped over because the key may lie behind
// it; an empty slot ends the search, and the load limit in setObject ensures there is one.
std::size_t Dictionary::slotOf(const std::string& key, std::size_t hash) const {
    if (slots_.empty()) return kNone;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t pos = hash & mask;; pos = (pos + 1) & mask) {
        const std::uint32_t slot = slots_[pos];
        if (slot == 0) return kNone;
        if (slot == kRemovedSlot) continue;
        const Entry& e = entries_[slot - 1];
        if (e.hash == hash && e.key == key) return pos;
    }
}

// The key must not be in the table yet, and the table must have room; neither is checked. Reusing
// a removed slot leaves `used_` alone, which already counts it.
void Dictionary::insertSlot(std::size_t hash, std::size_t entry) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t pos = hash & mask;
    while (slots_[pos] != 0 && slots_[pos] != kRemovedSlot) pos = (pos + 1) & mask;
    if (slots_[pos] == 0) ++used_;
    slots_[pos] = static_cast<std::uint32_t>(entry + 1);
}

// Rebuilds from the stored hashes, which drops the removed markers; entry numbers do not change.
// `slots` must be a power of two.
void Dictionary::rehash(std::size_t slots) {
    slots_.assign(slots, 0);
    used_ = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].value) insertSlot(entries_[i].hash, i);
    }
}

void Dictionary::setObject(Ref* object, const std::string& key) {
    if (object == nullptr) return;
    const std::size_t hash = std::hash<std::string>{}(key);
    const auto* text = dynamic_cast<const String*>(object);
    const std::size_t pos = slotOf(key, hash);
    if (pos != kNone) {
        Entry& e = entries_[slots_[pos] - 1];
        e.value = object;
        e.text = text;
        return;
    }
    // At most three quarters of the slots in use, removed ones included.
    if ((used_ + 1) * 4 > slots_.size() * 3) {
        // With 16 slots, 12 may be in use; a thirteenth comes here, and 12 live keys then give 32
        // slots. Only live keys count for the new size, so a table full of removed markers need
        // not grow.
        std::size_t size = 16;
        while (size < (live_ + 1) * 2) size *= 2;
        rehash(size);
    }
    // Added after the rehash, which would otherwise index this entry before insertSlot does so
    // again.
    entries_.push_back(Entry{key, RefPtr<Ref>(object), text, hash});
    insertSlot(hash, entries_.size() - 1);
    ++live_;
}

Ref* Dictionary::objectForKey(const std::string& key) const {
    const std::size_t pos = slotOf(key, std::hash<std::string>{}(key));
    return pos == kNone ? nullptr : entries_[slots_[pos] - 1].value.get();
}

const String* Dictionary::valueForKey(const std::string& key) const {
    const std::size_t pos = slotOf(key, std::hash<std::string>{}(key));
    const String* s = pos == kNone ? nullptr : entries_[slots_[pos] - 1].text;
    return s ? s : &g_emptyString;
}

void Dictionary::removeObjectForKey(const std::string& key) {
    const std::size_t pos = slotOf(key, std::hash<std::string>{}(key));
    if (pos == kNone) return;
    Entry& e = entries_[slots_[pos] - 1];
    // Keeps the value until the function returns, so a destructor set off by the removal runs
    // after the table and counts are updated.
    RefPtr<Ref> keep = e.value;
    e.value.reset();
    e.text = nullptr;
    slots_[pos] = kRemovedSlot;
    --live_;
    // Of 40 entries, 20 live ones are tolerated and 19 set off the compaction.
    if (entries_.size() > 32 && live_ * 2 < entries_.size()) compact();
}

void Dictionary::compact() {
    std::vector<Entry> kept;
    kept.reserve(live_);
    for (auto& e : entries_) {
        if (e.value) kept.push_back(std::move(e));
    }
    entries_.swap(kept);
    std::size_t size = 16;
    while (size < (live_ + 1) * 2) size *= 2;
    // The entries now have new numbers, so the old slots no longer match them.
    rehash(size);
}

void Dictionary::removeAllObjects() {
    // The old entries are destroyed on return, when the members already describe an empty
    // dictionary.
    std::vector<Entry> all;
    all.swap(entries_);
    slots_.clear();
    live_ = 0;
    used_ = 0;
}

std::vector<std::string> Dictionary::allKeys() const {
    std::vector<std::string> keys;
    keys.reserve(live_);
    for (const auto& e : entries_) {
        if (e.value) keys.push_back(e.key);
    }
    return keys;
}

}  // namespace engine
