#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// Reads a whole file; nothing when it is missing, unreadable or larger than
// `maxBytes`. A write of `path` that is not on disk yet is read instead.
std::optional<std::string> readFile(const std::string& path, std::size_t maxBytes);
// Reads at most the first `maxBytes` of a file.
std::optional<std::string> readFilePrefix(const std::string& path, std::size_t maxBytes);

// Replaces `path` with `data` atomically and waits until it is on disk:
// the write goes through the writer (engine/file_writer.h) in its turn.
// A failure leaves the old file as it was and is reported as false.
bool writeFileAtomically(const std::string& path, const std::string& data);

// For tests: a fault that makes writes of matching paths fail when they are
// handed over, before anything reaches the disk, so the old file stays (as
// after a full disk) and the caller learns it at once; each try to write
// them again fails alike while the fault is set. Empty to clear.
using WriteFault = bool (*)(const std::string& path);
void setWriteFaultForTesting(WriteFault fault);

// True also while a write of `path` is not on disk yet.
bool fileExists(const std::string& path);
// Why a file that is there cannot be read: its permission bits, another
// owner, or it is no regular file ("Permission denied", "Is a directory").
// Nothing when it reads, or when nothing is there. Opens no FIFO or device.
std::optional<std::string> whyUnreadable(const std::string& path);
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
    // The writable folder, ending in "/". Temporary files that a killed
    // write left there are removed when the service opens it.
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
