#pragma once

#include <optional>
#include <string>

namespace engine {

// An advisory lock on a file, held for the object's lifetime, so that two
// programs do not share what the lock guards. The file is made when
// missing and left in place when the lock goes.
class FileLock {
public:
    // Nothing when another holder has the lock, or the file cannot be
    // opened; `inUse` then tells which.
    static std::optional<FileLock> acquire(const std::string& path, bool& inUse);

    FileLock(FileLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock();

private:
    explicit FileLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

}  // namespace engine
