#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/file_writer.h"

namespace engine {

class Log;

// The persistent key-value store. Reads of a missing key give the default
// (0, "", false); a write is seen by reads at once; `flush` stores all of it
// in one property-list file, atomically, through the file service's writer.
//
// A file that exists but cannot be read (damaged, or larger than the
// reader takes) is kept as the file's name + ".damaged" before anything
// can write over it, and `log` (when given) says so; the store then starts
// empty, as for a missing file.
class SettingsStore {
public:
    explicit SettingsStore(std::string filePath, Log* log = nullptr);
    static SettingsStore* getInstance();

    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "") const;
    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    void setIntegerForKey(const std::string& key, int value);
    void setStringForKey(const std::string& key, const std::string& value);
    void setBoolForKey(const std::string& key, bool value);
    bool hasKey(const std::string& key) const { return values_.count(key) != 0; }

    // Hands what the store holds to the writer without waiting for the
    // disk; nothing is written when nothing changed since the last flush
    // that reached the disk. False when the write was refused at once (the
    // text would be larger than the reader takes, the folder is missing):
    // the old file stays. A write that the disk refuses later also keeps the
    // old file, and the next flush writes again.
    bool flush();
    // Flushes and waits: reports whether the file holds what the store holds.
    bool flushAndWait();
    // Whether the last flush was refused because the text would be larger
    // than the reader takes, not for a write that failed.
    bool lastFlushWasTooLarge() const { return tooLarge_; }
    int flushCount() const { return flushes_; }

    // Every key with its value as text, sorted by key.
    std::vector<std::pair<std::string, std::string>> entries() const;
    const std::string& filePath() const { return path_; }
    // Appended to the file's name for the copy of a damaged file; a later
    // damage is kept beside an earlier copy as ".damaged-2" up to
    // ".damaged-9", and only then replaces the last of them.
    static constexpr const char* kDamagedSuffix = ".damaged";
    static constexpr int kDamagedCopies = 9;

private:
    enum class Type { Integer, String, Bool };
    struct Value {
        Type type;
        std::string text;
    };
    void load(Log* log);
    void keepDamagedFile(Log* log) const;
    void store(const std::string& key, Value value);
    std::string text() const;

    std::string path_;
    std::map<std::string, Value> values_;
    int flushes_ = 0;
    bool dirty_ = false;         // changed since the last write was handed over
    bool tooLarge_ = false;      // the last flush refused an oversized text
    WriteOutcomePtr lastWrite_;  // the last write handed over
};

}  // namespace engine
