#include "engine/file_writer.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/file_utils.h"

namespace engine {

namespace {

WriteFault g_writeFault = nullptr;
std::atomic<DiskStepHook> g_diskStepHook{nullptr};
std::atomic<bool> g_refuseThread{false};

std::string reasonOf(int error) { return std::generic_category().message(error); }

// One step of a durable write: 0 when it was done, else the errno it
// failed with (the test hook's, or the system's).
template <typename Call>
int runStep(DiskStep step, const std::string& path, Call&& call) {
    if (const DiskStepHook hook = g_diskStepHook.load()) {
        if (const int injected = hook(step, path)) return injected;
    }
    errno = 0;
    if (call()) return 0;
    return errno != 0 ? errno : EIO;
}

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
bool syncFolderOf(const std::string& path) {
    const int dir = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return false;
    const bool synced = ::fsync(dir) == 0;
    const int error = errno;
    ::close(dir);
    errno = error;
    return synced;
}

// The durable replacement itself, on the writer thread: 0, or the errno of
// the step that failed. Until the rename the old file is untouched; a
// folder flush that fails after it leaves the new bytes in place, not yet
// known to be durable, and counts as a failed write.
int replaceDurably(const std::string& path, const std::string& data, mode_t mode) {
    std::string temp = path + kTemporarySuffix + "XXXXXX";
    int fd = -1;
    int error = runStep(DiskStep::CreateTemporary, path, [&] { return (fd = ::mkstemp(temp.data())) >= 0; });
    if (error != 0) return error;
    // mkstemp makes the file private: it takes the bits the file had.
    error = runStep(DiskStep::WriteTemporary, path, [&] { return ::fchmod(fd, mode) == 0 && writeAll(fd, data); });
    if (error == 0) error = runStep(DiskStep::FlushTemporary, path, [&] { return ::fsync(fd) == 0; });
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0) error = runStep(DiskStep::Rename, path, [&] { return ::rename(temp.c_str(), path.c_str()) == 0; });
    if (error != 0) {
        ::unlink(temp.c_str());
        return error;
    }
    runStep(DiskStep::Renamed, path, [] { return true; });
    return runStep(DiskStep::FlushFolder, path, [&] { return syncFolderOf(path); });
}

struct Job {
    std::string path;
    std::string data;
    std::shared_ptr<WriteOutcome> outcome;
    std::uint64_t order = 0;  // place in the hand-over order
};

struct Failure {
    std::uint64_t order;
    std::string data;
    std::string reason;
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
        std::unique_lock<std::mutex> lock(mutex_);
        job.order = ++handedOver_;
        failures_.erase(job.path);  // this write is now the newest of its file
        // Only the last waiting write may be skipped: skipping any earlier
        // one would let this write overtake the writes of other files
        // handed over between them.
        if (!queue_.empty() && queue_.back().path == job.path) {
            queue_.back().outcome->settle(WriteOutcome::State::Replaced);
            queue_.back() = std::move(job);
            settled_.notify_all();
            return;
        }
        settled_.wait(lock, [&] { return queue_.size() < kMaxWaitingWrites; });
        if (!threadRuns()) {
            // The writes before this one reach the disk first.
            settled_.wait(lock, [&] { return queue_.empty() && !busy_; });
            current_ = std::move(job);
            busy_ = true;
            writeCurrent(lock);
            return;
        }
        queue_.push_back(std::move(job));
        work_.notify_one();
    }

    // A write refused before it reached the queue is still the newest of
    // its file: it is on record to be written again.
    void refuse(const std::string& path, std::string data, WriteOutcome& outcome, const std::string& reason) {
        std::lock_guard<std::mutex> lock(mutex_);
        failures_[path] = Failure{++handedOver_, std::move(data), reason};
        outcome.fail(reason);
        settled_.notify_all();
    }

    void waitFor(const WriteOutcome& outcome) {
        std::unique_lock<std::mutex> lock(mutex_);
        settled_.wait(lock, [&] { return outcome.state() != WriteOutcome::State::Waiting; });
    }

    void waitForAll() {
        std::unique_lock<std::mutex> lock(mutex_);
        settled_.wait(lock, [&] { return queue_.empty() && !busy_; });
    }

    // The failed files' newest bytes, in hand-over order; the record is
    // emptied, since each is about to be handed over again.
    std::vector<std::pair<std::string, std::string>> takeFailures() {
        std::lock_guard<std::mutex> lock(mutex_);
        std::vector<std::pair<std::uint64_t, std::string>> order;
        for (const auto& [path, failure] : failures_) order.emplace_back(failure.order, path);
        std::sort(order.begin(), order.end());
        std::vector<std::pair<std::string, std::string>> taken;
        for (auto& [unused, path] : order) taken.emplace_back(path, std::move(failures_[path].data));
        failures_.clear();
        return taken;
    }

    std::vector<FailedWrite> failures() {
        std::lock_guard<std::mutex> lock(mutex_);
        std::vector<FailedWrite> out;
        for (const auto& [path, failure] : failures_) out.push_back(FailedWrite{path, failure.reason});
        return out;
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
    Writer() {
        // Read once, before the thread exists: umask can only be read by
        // setting it.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        newFileMode_ = 0666 & ~mask;
    }

    // Under the lock. The newest waiting write, else the one being written.
    const Job* newestOf(const std::string& path) const {
        for (auto job = queue_.rbegin(); job != queue_.rend(); ++job) {
            if (job->path == path) return &*job;
        }
        return busy_ && current_.path == path ? &current_ : nullptr;
    }

    // Under the lock: whether writes can go to the thread.
    bool threadRuns() {
        if (g_refuseThread.load()) return false;
        if (thread_.joinable()) return true;
        if (threadRefused_) return false;
        try {
            thread_ = std::thread([this] { run(); });
            return true;
        } catch (const std::system_error&) {
            threadRefused_ = true;
            return false;
        }
    }

    // The bits a replaced file keeps, or those of an ordinary new file.
    mode_t modeFor(const std::string& path) const {
        struct stat st {};
        if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return st.st_mode & 07777;
        return newFileMode_;
    }

    // Writes `current_` with the lock released, then settles it.
    void writeCurrent(std::unique_lock<std::mutex>& lock) {
        lock.unlock();
        const int error = replaceDurably(current_.path, current_.data, modeFor(current_.path));
        lock.lock();
        const auto recorded = failures_.find(current_.path);
        if (error == 0) {
            current_.outcome->settle(WriteOutcome::State::Written);
            if (recorded != failures_.end() && recorded->second.order < current_.order) failures_.erase(recorded);
        } else {
            const std::string reason = reasonOf(error);
            current_.outcome->fail(reason);
            // Unless a newer write of the file waits, these bytes are what
            // the file must still become.
            const bool newerWaits = std::any_of(queue_.begin(), queue_.end(),
                                                [&](const Job& j) { return j.path == current_.path; });
            const bool newerFailed = recorded != failures_.end() && recorded->second.order > current_.order;
            if (!newerWaits && !newerFailed) {
                failures_[current_.path] = Failure{current_.order, std::move(current_.data), reason};
            }
        }
        busy_ = false;
        current_ = Job{};
        settled_.notify_all();
    }

    void run() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            work_.wait(lock, [&] { return (!queue_.empty() && !held_) || (stopping_ && !held_); });
            if (queue_.empty()) return;  // stopping, and everything is written
            current_ = std::move(queue_.front());
            queue_.pop_front();
            busy_ = true;
            settled_.notify_all();  // room for a hand-over that waits
            writeCurrent(lock);
        }
    }

    std::mutex mutex_;
    std::condition_variable work_;     // a write was handed over, or the hold ended
    std::condition_variable settled_;  // an outcome was settled, or the queue has room
    std::deque<Job> queue_;            // in hand-over order; never two of a path side by side
    Job current_;                      // being written while `busy_`
    bool busy_ = false;
    bool held_ = false;
    bool stopping_ = false;
    bool threadRefused_ = false;
    std::uint64_t handedOver_ = 0;
    std::map<std::string, Failure> failures_;  // files whose newest write failed
    mode_t newFileMode_ = 0644;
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
    const int refused = path.empty()         ? ENOENT
                        : path.back() == '/' ? EISDIR
                        : (g_writeFault != nullptr && g_writeFault(path)) ? ENOSPC
                                                                          : 0;
    if (refused != 0) {
        Writer::get().refuse(path, std::move(data), *outcome, reasonOf(refused));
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

std::vector<FailedWrite> writeFailedFilesAgain() {
    Writer& writer = Writer::get();
    writer.waitForAll();
    for (auto& [path, data] : writer.takeFailures()) writeFileInBackground(path, std::move(data));
    writer.waitForAll();
    return writer.failures();
}

void forgetFailedWritesForTesting() {
    Writer& writer = Writer::get();
    writer.waitForAll();
    writer.takeFailures();
}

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

void setDiskStepHookForTesting(DiskStepHook hook) { g_diskStepHook.store(hook); }

void refuseWriterThreadForTesting(bool refuse) { g_refuseThread.store(refuse); }

}  // namespace engine
