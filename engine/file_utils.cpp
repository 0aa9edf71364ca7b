#include "engine/file_utils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "engine/platform.h"

namespace engine {

std::optional<std::string> readFile(const std::string& path, std::size_t maxBytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<std::size_t>(st.st_size) > maxBytes) {
        ::close(fd);
        return std::nullopt;
    }
    std::string data;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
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

namespace {
bool writeAll(int fd, const std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}
}  // namespace

namespace {
WriteFault g_writeFault = nullptr;
}

void setWriteFaultForTesting(WriteFault fault) { g_writeFault = fault; }

bool writeFileAtomically(const std::string& path, const std::string& data) {
    if (path.empty() || path.back() == '/') return false;
    std::string temp = path + ".tmp-XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return false;
    bool ok = writeAll(fd, data) && ::fsync(fd) == 0;
    if (g_writeFault != nullptr && g_writeFault(path)) ok = false;
    ok = (::close(fd) == 0) && ok;
    if (ok) ok = ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    // Make the rename itself durable.
    const int dir = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

// Writes are made in full when they are asked for: none is ever pending.
void waitForPendingWrites() {}

bool fileExists(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool makeDirectories(const std::string& path) {
    if (path.empty()) return false;
    std::string partial;
    std::size_t pos = 0;
    while (pos != std::string::npos) {
        pos = path.find('/', pos + 1);
        partial = path.substr(0, pos);
        if (partial.empty()) continue;
        if (::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

FileUtils::FileUtils(std::string resourceRoot, std::string writablePath)
    : root_(std::move(resourceRoot)), writable_(std::move(writablePath)) {
    if (!root_.empty() && root_.back() != '/') root_ += '/';
    if (!writable_.empty() && writable_.back() != '/') writable_ += '/';
}

FileUtils* FileUtils::getInstance() { return &Platform::get().files(); }

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return "";
    if (name.front() == '/') return fileExists(name) ? name : "";
    auto known = lookups_.find(name);
    if (known != lookups_.end()) return known->second;
    std::string found = searchFor(name);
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
    const std::string candidate = root_ + name;
    return fileExists(candidate) ? candidate : "";
}

bool FileUtils::isFileExist(const std::string& path) const {
    if (!path.empty() && path.front() == '/') return fileExists(path);
    return !fullPathForFilename(path).empty();
}

}  // namespace engine
