#include "engine/collections.h"

#include <cctype>
#include <charconv>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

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

float String::floatValue() const {
    const double d = doubleValue();
    if (d > 3.4e38 || d < -3.4e38) return 0.0f;
    return static_cast<float>(d);
}

bool String::boolValue() const {
    if (text_.empty()) return false;
    if (text_ == "true" || text_ == "YES" || text_ == "yes") return true;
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

void Dictionary::setObject(Ref* object, const std::string& key) {
    if (object == nullptr) return;
    const auto [it, added] = index_.try_emplace(key, entries_.size());
    if (!added) {
        entries_[it->second].value = object;
        return;
    }
    entries_.push_back(Entry{key, RefPtr<Ref>(object)});
}

Ref* Dictionary::objectForKey(const std::string& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : entries_[it->second].value.get();
}

const String* Dictionary::valueForKey(const std::string& key) const {
    const auto* s = dynamic_cast<const String*>(objectForKey(key));
    return s ? s : &g_emptyString;
}

void Dictionary::removeObjectForKey(const std::string& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return;
    RefPtr<Ref> keep = entries_[it->second].value;
    entries_[it->second].value.reset();
    index_.erase(it);
    if (entries_.size() > 32 && index_.size() * 2 < entries_.size()) compact();
}

void Dictionary::compact() {
    std::vector<Entry> kept;
    kept.reserve(index_.size());
    for (auto& e : entries_) {
        if (e.value) kept.push_back(std::move(e));
    }
    entries_.swap(kept);
    index_.clear();
    for (std::size_t i = 0; i < entries_.size(); ++i) index_.emplace(entries_[i].key, i);
}

void Dictionary::removeAllObjects() {
    std::vector<Entry> all;
    all.swap(entries_);
    index_.clear();
}

std::vector<std::string> Dictionary::allKeys() const {
    std::vector<std::string> keys;
    keys.reserve(index_.size());
    for (const auto& e : entries_) {
        if (e.value) keys.push_back(e.key);
    }
    return keys;
}

}  // namespace engine
