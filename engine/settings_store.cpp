/*
 * Keeps settings in memory as typed text and mirrors them to a property-list file. The constructor
 * loads the file; the setters go through store, which marks the map dirty on a real change, and
 * flush turns the whole map into text for the background writer. The outcome of a handed-over
 * write is looked at in the next flush, so a late failure makes the data dirty again.
 */
#include "engine/settings_store.h"

#include <cstring>

#include "engine/collections.h"
#include "engine/file_utils.h"
#include "engine/platform.h"
#include "engine/plist.h"
#include "engine/plist_text.h"
#include "engine/xml_read.h"

namespace engine {

SettingsStore::SettingsStore(std::string filePath, Log* log) : path_(std::move(filePath)) { load(log); }

SettingsStore* SettingsStore::getInstance() { return &Platform::get().settings(); }

void SettingsStore::load(Log* log) {
    values_.clear();
    if (!fileExists(path_)) return;
    const auto data = readFile(path_, plist::kMaxFileBytes);
    pugi::xml_document doc;
    pugi::xml_node dict;
    if (data && parseXml(doc, *data)) dict = doc.child("plist").child("dict");
    // One test covers a failed read, a failed parse and a missing root dictionary: in each case
    // `dict` is still the null node.
    if (!dict) {
        keepDamagedFile(log);
        return;
    }
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        // The value is the element right after its key. Types not handled below are skipped, and a
        // repeated key takes its last handled value.
        pugi::xml_node value = key.next_sibling();
        if (!value) break;
        const char* type = value.name();
        if (std::strcmp(type, "integer") == 0) {
            // Passed through an int so that the text has the form setIntegerForKey produces, which
            // store compares against.
            values_[key.text().get()] = Value{Type::Integer, std::to_string(parseLeadingInt(value.text().get()))};
        } else if (std::strcmp(type, "string") == 0) {
            values_[key.text().get()] = Value{Type::String, value.text().get()};
        } else if (std::strcmp(type, "true") == 0 || std::strcmp(type, "false") == 0) {
            values_[key.text().get()] = Value{Type::Bool, type};
        }
    }
}

// The player cannot make their progress again: the damaged file is moved
// out of the way of the first flush, not overwritten.
void SettingsStore::keepDamagedFile(Log* log) const {
    std::string kept = path_ + kDamagedSuffix;
    // Each pass tests the name chosen before it, so the loop stops at the first free name, or at
    // the last copy number even if that one is taken.
    for (int copy = 2; copy <= kDamagedCopies && fileExists(kept); ++copy) {
        kept = path_ + kDamagedSuffix + "-" + std::to_string(copy);
    }
    const bool moved = moveFileAside(path_, kept);
    if (log == nullptr) return;
    log->print(Log::Priority::Debug, "settings",
               moved ? "cannot read " + path_ + ": kept as " + kept + ", starting with empty settings"
                     : "cannot read " + path_ + " and cannot keep it as " + kept + ", starting with empty settings");
}

// The default stands for a missing key alone. A boolean reads as 1 or 0, and a string goes through
// the number parser.
int SettingsStore::getIntegerForKey(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (it->second.type == Type::Bool) return it->second.text == "true" ? 1 : 0;
    return parseLeadingInt(it->second.text);
}

std::string SettingsStore::getStringForKey(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second.text;
}

bool SettingsStore::getBoolForKey(const std::string& key, bool defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (it->second.type == Type::Bool) return it->second.text == "true";
    // For integers and strings a non-zero number counts as true: "2" gives true, "0" gives false.
    return parseLeadingInt(it->second.text) != 0;
}

void SettingsStore::store(const std::string& key, Value value) {
    auto it = values_.find(key);
    // The type counts as well: setting the integer 1 over the string "1" is a change, because the
    // file names the element differently.
    if (it != values_.end() && it->second.type == value.type && it->second.text == value.text) return;
    values_[key] = std::move(value);
    dirty_ = true;
}

void SettingsStore::setIntegerForKey(const std::string& key, int value) {
    store(key, Value{Type::Integer, std::to_string(value)});
}

void SettingsStore::setStringForKey(const std::string& key, const std::string& value) {
    store(key, Value{Type::String, value});
}

void SettingsStore::setBoolForKey(const std::string& key, bool value) {
    store(key, Value{Type::Bool, value ? "true" : "false"});
}

std::string SettingsStore::text() const {
    std::string text;
    text.reserve(128 + values_.size() * 64);
    plist::TextWriter out(text, false);
    if (values_.empty()) {
        out.empty("dict");
    } else {
        out.open("dict");
        // The map iterates in key order, so equal contents give equal text.
        for (const auto& [key, value] : values_) {
            out.text("key", key);
            switch (value.type) {
                case Type::Integer: out.text("integer", value.text); break;
                case Type::String: out.text("string", value.text); break;
                case Type::Bool: out.empty(value.text == "true" ? "true" : "false"); break;
            }
        }
        out.close("dict");
    }
    out.finish();
    return text;
}

bool SettingsStore::flush() {
    ++flushes_;
    tooLarge_ = false;
    // A write that failed after it was handed over shows up here, when dirty_ had already been
    // cleared.
    if (lastWrite_ && lastWrite_->failed()) dirty_ = true;
    if (!dirty_) return true;
    std::string bytes = text();
    // A file the next start would refuse to read is not written at all.
    if (bytes.size() > plist::kMaxFileBytes) {
        tooLarge_ = true;
        return false;
    }
    WriteOutcomePtr outcome = writeFileInBackground(path_, std::move(bytes));
    // Returns with dirty_ still set, so the next flush tries again.
    if (outcome->failed()) return false;
    lastWrite_ = std::move(outcome);
    // Cleared at hand-over, not when the bytes reach the disk; lastWrite_ covers the time between.
    dirty_ = false;
    return true;
}

bool SettingsStore::flushAndWait() {
    if (!flush()) return false;
    // With no write handed over yet there is nothing to wait for. An unchanged store still waits
    // for an earlier write that may be under way.
    return !lastWrite_ || waitForWrite(lastWrite_);
}

std::vector<std::pair<std::string, std::string>> SettingsStore::entries() const {
    std::vector<std::pair<std::string, std::string>> all;
    for (const auto& [key, value] : values_) all.emplace_back(key, value.text);
    return all;
}

}  // namespace engine
