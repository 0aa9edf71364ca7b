#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/ref.h"

namespace engine {

// A shared immutable text.
class String : public Ref {
public:
    static String* create(const std::string& text);
    // printf-style; numbers are formatted in the C locale.
    static String* createWithFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
    bool init(const std::string& text) {
        text_ = text;
        return true;
    }
    const std::string& getCString() const { return text_; }
    const std::string& str() const { return text_; }
    // The leading whole number (after blanks and a sign), clamped to int;
    // 0 when the text does not start with a number.
    int intValue() const;
    // The leading decimal number in the C locale; 0 when there is none.
    float floatValue() const;
    double doubleValue() const;
    bool boolValue() const;
    bool isEqual(const std::string& other) const { return text_ == other; }

private:
    std::string text_;
};

int parseLeadingInt(const std::string& text);
double parseLeadingDouble(const std::string& text);
// As a float; 0 beyond the float range (infinities too), where a cast
// would be undefined.
float parseLeadingFloat(const std::string& text);

// An ordered list of shared objects; holds a reference to each element.
class Array : public Ref {
public:
    static Array* create();
    bool init() { return true; }
    void addObject(Ref* object);
    void insertObject(Ref* object, std::size_t index);
    // Removes the first occurrence.
    void removeObject(Ref* object);
    void removeObjectAtIndex(std::size_t index);
    void removeAllObjects() { items_.clear(); }
    std::size_t count() const { return items_.size(); }
    Ref* getObjectAtIndex(std::size_t index) const;
    Ref* getLastObject() const { return items_.empty() ? nullptr : items_.back().get(); }
    bool containsObject(const Ref* object) const;
    // The index of the first occurrence, or -1.
    long getIndexOfObject(const Ref* object) const;
    const std::vector<RefPtr<Ref>>& items() const { return items_; }

private:
    std::vector<RefPtr<Ref>> items_;
};

// A map from text keys to shared objects that keeps the order in which keys
// were first set.
class Dictionary : public Ref {
public:
    static Dictionary* create();
    // A property-list file whose root is a dictionary; an empty dictionary
    // when the file is missing, damaged, too large or not a dictionary.
    static Dictionary* createWithContentsOfFile(const std::string& path);
    bool init() { return true; }

    // Writes the dictionary as a property list, atomically: a failed write
    // leaves the old file as it was. Waits until the file is on disk and
    // reports success.
    bool writeToFile(const std::string& path) const;
    // The same without waiting for the disk: the text is built here and the
    // file service's writer replaces the file in its turn; reads of the path
    // see the new text at once. False when the write was refused at once; a
    // write that the disk refuses later leaves the old file.
    bool writeToFileInBackground(const std::string& path) const;

    void setObject(Ref* object, const std::string& key);
    Ref* objectForKey(const std::string& key) const;
    // The string under `key`; an empty string when missing or not a string.
    const String* valueForKey(const std::string& key) const;
    void removeObjectForKey(const std::string& key);
    void removeAllObjects();
    std::size_t count() const { return live_; }
    std::vector<std::string> allKeys() const;
    // Calls f(key, object) for every entry, in order.
    template <class F>
    void forEach(F&& f) const {
        for (const auto& e : entries_) {
            if (e.value) f(e.key, e.value.get());
        }
    }

private:
    struct Entry {
        std::string key;
        RefPtr<Ref> value;             // empty once removed
        const String* text = nullptr;  // the value, when it is a String
        std::size_t hash = 0;
    };
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    // The slot holding `key`, or kNone.
    std::size_t slotOf(const std::string& key, std::size_t hash) const;
    void insertSlot(std::size_t hash, std::size_t entry);
    void rehash(std::size_t slots);
    void compact();

    // The board reads its records hundreds of times a frame: the index is
    // an open-addressed table of entry numbers (0 empty, kRemovedSlot a
    // removed key), probed in a line from the key's hash.
    static constexpr std::uint32_t kRemovedSlot = 0xffffffffu;
    std::vector<Entry> entries_;
    std::vector<std::uint32_t> slots_;
    std::size_t live_ = 0;  // keys present
    std::size_t used_ = 0;  // slots not empty, removed ones included
};

}  // namespace engine
