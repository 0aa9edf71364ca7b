#pragma once

#include <optional>
#include <string>

namespace engine {

// An advisory lock on a folder itself, held for the object's lifetime, so
// that two programs do not share what lies in it. Nothing is made in the
// folder: no lock file can be removed, replaced by a link or a FIFO, or be
// left behind.
class FolderLock {
public:
    // Nothing when another holder has the lock, or the folder cannot be
    // opened; `inUse` then tells which, and errno holds the reason.
    static std::optional<FolderLock> acquire(const std::string& folder, bool& inUse);

    FolderLock(FolderLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

private:
    explicit FolderLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

}  // namespace engine
