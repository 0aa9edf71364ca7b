#include "engine/file_writer.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/file_utils.h"

namespace engine {

namespace {

WriteFault g_writeFault = nullptr;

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

// Makes a rename in the folder of `path` durable.
void syncFolderOf(const std::string& path) {
    const int dir = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

// The durable replacement itself, on the writer thread.
bool replaceDurably(const std::string& path, const std::string& data) {
    std::string temp = path + kTemporarySuffix + "XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return false;
    bool ok = writeAll(fd, data) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok) ok = ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    syncFolderOf(path);
    return true;
}

struct Job {
    std::string path;
    std::string data;
    std::shared_ptr<WriteOutcome> outcome;
};

// One thread, started with the first write. Everything below `mutex_` is
// shared with it; the disk is touched with the lock released.
class Writer {
public:
    static Writer& get() {
        static Writer writer;
        return writer;
    }

    ~Writer() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
            held_ = false;
        }
        work_.notify_all();
        if (thread_.joinable()) thread_.join();
    }

    void handOver(Job job) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            auto older = std::find_if(queue_.begin(), queue_.end(), [&](const Job& j) { return j.path == job.path; });
            if (older != queue_.end()) {
                older->outcome->settle(WriteOutcome::State::Replaced);
                queue_.erase(older);
            }
            queue_.push_back(std::move(job));
            if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
        }
        work_.notify_one();
        settled_.notify_all();  // a replaced outcome is settled
    }

    void waitFor(const WriteOutcome& outcome) {
        std::unique_lock<std::mutex> lock(mutex_);
        settled_.wait(lock, [&] { return outcome.state() != WriteOutcome::State::Waiting; });
    }

    void waitForAll() {
        std::unique_lock<std::mutex> lock(mutex_);
        settled_.wait(lock, [&] { return queue_.empty() && !busy_; });
    }

    std::optional<std::string> pending(const std::string& path) {
        std::lock_guard<std::mutex> lock(mutex_);
        const Job* job = newestOf(path);
        return job ? std::optional<std::string>(job->data) : std::nullopt;
    }

    bool isPending(const std::string& path) {
        std::lock_guard<std::mutex> lock(mutex_);
        return newestOf(path) != nullptr;
    }

    void hold(bool held) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            held_ = held;
        }
        work_.notify_all();
    }

private:
    Writer() = default;

    // Under the lock. A waiting write is newer than the one being written.
    const Job* newestOf(const std::string& path) const {
        for (const Job& job : queue_) {
            if (job.path == path) return &job;
        }
        return busy_ && current_.path == path ? &current_ : nullptr;
    }

    void run() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            work_.wait(lock, [&] { return (!queue_.empty() && !held_) || (stopping_ && !held_); });
            if (queue_.empty()) return;  // stopping, and everything is written
            current_ = std::move(queue_.front());
            queue_.pop_front();
            busy_ = true;
            lock.unlock();
            const bool ok = replaceDurably(current_.path, current_.data);
            lock.lock();
            current_.outcome->settle(ok ? WriteOutcome::State::Written : WriteOutcome::State::Failed);
            busy_ = false;
            current_ = Job{};
            settled_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable work_;     // a write was handed over, or the hold ended
    std::condition_variable settled_;  // an outcome was settled
    std::deque<Job> queue_;            // at most one write per path, in hand-over order
    Job current_;                      // being written while `busy_`
    bool busy_ = false;
    bool held_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

bool isTemporaryName(const std::string& name) {
    constexpr std::size_t kRandomPart = 6;  // mkstemp's XXXXXX
    const std::size_t suffix = std::strlen(kTemporarySuffix);
    if (name.size() <= suffix + kRandomPart) return false;
    const std::size_t at = name.size() - kRandomPart - suffix;
    if (name.compare(at, suffix, kTemporarySuffix) != 0) return false;
    return std::all_of(name.end() - kRandomPart, name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

}  // namespace

void setWriteFaultForTesting(WriteFault fault) { g_writeFault = fault; }

WriteOutcomePtr writeFileInBackground(const std::string& path, std::string data) {
    auto outcome = std::make_shared<WriteOutcome>();
    // Refused here, on the caller's thread, the result is known at once and
    // nothing reaches the disk: the old file stays as it was. A missing
    // folder is left to the writer: the frame makes no call to the disk.
    if (path.empty() || path.back() == '/' || (g_writeFault != nullptr && g_writeFault(path))) {
        outcome->settle(WriteOutcome::State::Failed);
        return outcome;
    }
    Writer::get().handOver(Job{path, std::move(data), outcome});
    return outcome;
}

bool waitForWrite(const WriteOutcomePtr& outcome) {
    if (!outcome) return false;
    Writer::get().waitFor(*outcome);
    return outcome->state() == WriteOutcome::State::Written;
}

void waitForPendingWrites() { Writer::get().waitForAll(); }

std::optional<std::string> pendingWriteOf(const std::string& path) { return Writer::get().pending(path); }

bool isWritePending(const std::string& path) { return Writer::get().isPending(path); }

bool moveFileAside(const std::string& from, const std::string& to) {
    waitForPendingWrites();
    if (::rename(from.c_str(), to.c_str()) != 0) return false;
    syncFolderOf(to);
    return true;
}

void removeLeftoverTemporaryFiles(const std::string& folder) {
    waitForPendingWrites();
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return;
    std::vector<std::string> leftovers;
    while (const dirent* entry = ::readdir(dir)) {
        if (isTemporaryName(entry->d_name)) leftovers.emplace_back(entry->d_name);
    }
    ::closedir(dir);
    const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    for (const std::string& name : leftovers) {
        struct stat st {};
        const std::string path = prefix + name;
        if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(path.c_str());
    }
}

void holdWriterForTesting(bool hold) { Writer::get().hold(hold); }

}  // namespace engine
