#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// Reads a whole file; nothing when it is missing, unreadable or larger than
// `maxBytes`.
std::optional<std::string> readFile(const std::string& path, std::size_t maxBytes);
// Reads at most the first `maxBytes` of a file.
std::optional<std::string> readFilePrefix(const std::string& path, std::size_t maxBytes);

// Replaces `path` with `data` atomically: a temporary file in the same
// folder, flushed to disk, then renamed over the old one. A failure leaves
// the old file as it was and is reported as false.
bool writeFileAtomically(const std::string& path, const std::string& data);

// Returns once every file write asked for so far has reached the disk; the
// program calls it before it exits.
void waitForPendingWrites();

// For tests: a fault that makes atomic writes of matching paths fail after
// the temporary file was written (as a full disk would). Empty to clear.
using WriteFault = bool (*)(const std::string& path);
void setWriteFaultForTesting(WriteFault fault);

bool fileExists(const std::string& path);
bool makeDirectories(const std::string& path);

// Where the game's files are found and written.
class FileUtils {
public:
    FileUtils(std::string resourceRoot, std::string writablePath);
    static FileUtils* getInstance();

    // Relative to the resource root, searched in order.
    void setSearchPaths(const std::vector<std::string>& paths) {
        searchPaths_ = paths;
        lookups_.clear();
    }
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }
    const std::string& getResourceRoot() const { return root_; }

    // The full path of a resource: an absolute path that exists as it is,
    // else the first search folder that holds it, else the resource root;
    // empty when it is nowhere.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& path) const;
    // The writable folder, ending in "/".
    const std::string& getWritablePath() const { return writable_; }

private:
    std::string searchFor(const std::string& name) const;

    std::string root_;
    std::string writable_;
    std::vector<std::string> searchPaths_;
    // Resources do not change while the game runs: lookups are remembered
    // until the search paths change.
    mutable std::unordered_map<std::string, std::string> lookups_;
};

}  // namespace engine
