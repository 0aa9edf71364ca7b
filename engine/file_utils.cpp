/*
 * Reads files within size limits, writes them through the background writer and resolves resource
 * names to full paths. readFile and fileExists ask the writer before the disk, so a write counts
 * from the moment it is handed over; readFilePrefix and whyUnreadable see the disk alone.
 * FileUtils builds its lookups on fileExists and remembers the results for relative names.
 */
#include "engine/file_utils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/file_writer.h"
#include "engine/platform.h"

namespace engine {

std::optional<std::string> readFile(const std::string& path, std::size_t maxBytes) {
    if (auto newest = pendingWriteOf(path)) {
        // Too large a pending write answers nothing; the older bytes on disk are not a substitute
        // for it.
        if (newest->size() > maxBytes) return std::nullopt;
        return newest;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    // Checked on the open descriptor, so the file measured is the one that is read. A size of
    // exactly `maxBytes` is still accepted.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<std::size_t>(st.st_size) > maxBytes) {
        ::close(fd);
        return std::nullopt;
    }
    std::string data;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A signal interrupted the read before it delivered any bytes, so it is simply tried
        // again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        data.append(buffer, static_cast<std::size_t>(n));
        if (data.size() > maxBytes) {  // the file grew while it was read
            ::close(fd);
            return std::nullopt;
        }
    }
    ::close(fd);
    return data;
}

std::optional<std::string> readFilePrefix(const std::string& path, std::size_t maxBytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string data(maxBytes, '\0');
    std::size_t done = 0;
    // A read may deliver less than was asked for, so only zero bytes means the end. With a limit
    // of 100 and a file of 10 bytes, `done` stops at 10 and the string is cut to that.
    while (done < maxBytes) {
        const ssize_t n = ::read(fd, data.data() + done, maxBytes - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    data.resize(done);
    return data;
}

bool writeFileAtomically(const std::string& path, const std::string& data) {
    // Blocks the caller until the write is settled. Writes go in hand-over order, so an earlier
    // file that still fails to land makes this one fail too.
    return waitForWrite(writeFileInBackground(path, data));
}

bool fileExists(const std::string& path) {
    if (path.empty()) return false;
    if (isWritePending(path)) return true;
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<std::string> whyUnreadable(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        // Only a missing path counts as nothing there; other errors, such as a parent folder that
        // may not be searched, are reported.
        if (errno == ENOENT) return std::nullopt;
        return std::string(std::strerror(errno));
    }
    // A folder can be opened read-only without an error, so the open below would not reveal it.
    if (S_ISDIR(st.st_mode)) return std::string(std::strerror(EISDIR));
    if (!S_ISREG(st.st_mode)) return std::string("not a regular file");
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::string(std::strerror(errno));
    ::close(fd);
    return std::nullopt;
}

bool makeDirectories(const std::string& path) {
    if (path.empty()) return false;
    std::string partial;
    std::size_t pos = 0;
    while (pos != std::string::npos) {
        // Starting at pos + 1 steps over a leading slash: "/a/b" makes "/a", then "/a/b" once no
        // slash is left.
        pos = path.find('/', pos + 1);
        partial = path.substr(0, pos);
        if (partial.empty()) continue;
        if (::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    // EEXIST is also what mkdir gives when a plain file has the name, so the end result is checked
    // to be a folder.
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

FileUtils::FileUtils(std::string resourceRoot, std::string writablePath)
    : root_(std::move(resourceRoot)), writable_(std::move(writablePath)) {
    // With the slash in place, paths are joined by plain appending. An empty root stays empty, as
    // a slash alone would mean the root of the file system.
    if (!root_.empty() && root_.back() != '/') root_ += '/';
    if (!writable_.empty() && writable_.back() != '/') writable_ += '/';
    if (!writable_.empty()) removeLeftoverTemporaryFiles(writable_);
}

FileUtils* FileUtils::getInstance() { return &Platform::get().files(); }

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return "";
    if (name.front() == '/') return fileExists(name) ? name : "";
    auto known = lookups_.find(name);
    if (known != lookups_.end()) return known->second;
    std::string found = searchFor(name);
    // Misses are remembered too, as an empty string: a relative name that was not found stays so
    // until the search paths are set again.
    lookups_.emplace(name, found);
    return found;
}

std::string FileUtils::searchFor(const std::string& name) const {
    for (const auto& folder : searchPaths_) {
        std::string candidate = root_ + folder;
        if (!candidate.empty() && candidate.back() != '/') candidate += '/';
        candidate += name;
        if (fileExists(candidate)) return candidate;
    }
    // The resource root comes last, so a file in a search folder hides one of the same name here.
    const std::string candidate = root_ + name;
    return fileExists(candidate) ? candidate : "";
}

bool FileUtils::isFileExist(const std::string& path) const {
    if (!path.empty() && path.front() == '/') return fileExists(path);
    // The game's own files are looked for where they are written, never
    // through the search paths, whatever the form of the writable path.
    if (!writable_.empty() && path.compare(0, writable_.size(), writable_) == 0) return fileExists(path);
    return !fullPathForFilename(path).empty();
}

}  // namespace engine
