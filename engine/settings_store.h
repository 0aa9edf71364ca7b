#pragma once

#include <map>
#include <string>
#include <vector>

namespace engine {

// The persistent key-value store. Reads of a missing key give the default
// (0, "", false); a write is seen by reads at once; `flush` stores all of it
// in one property-list file, atomically.
class SettingsStore {
public:
    explicit SettingsStore(std::string filePath);
    static SettingsStore* getInstance();

    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "") const;
    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    void setIntegerForKey(const std::string& key, int value);
    void setStringForKey(const std::string& key, const std::string& value);
    void setBoolForKey(const std::string& key, bool value);
    bool hasKey(const std::string& key) const { return values_.count(key) != 0; }

    // Reports whether the file holds what the store holds; nothing is
    // written when nothing changed since the last flush.
    bool flush();
    int flushCount() const { return flushes_; }

    // Every key with its value as text, sorted by key.
    std::vector<std::pair<std::string, std::string>> entries() const;
    const std::string& filePath() const { return path_; }

private:
    enum class Type { Integer, String, Bool };
    struct Value {
        Type type;
        std::string text;
    };
    void load();
    void store(const std::string& key, Value value);

    std::string path_;
    std::map<std::string, Value> values_;
    int flushes_ = 0;
    bool dirty_ = false;  // changed since the file was last written
};

}  // namespace engine
