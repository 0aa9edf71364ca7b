#include "engine/file_writer.h"

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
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
#include <utility>
#include <vector>

#include "engine/file_utils.h"

namespace engine {

namespace {

std::atomic<WriteFault> g_writeFault{nullptr};
std::atomic<DiskStepHook> g_diskStepHook{nullptr};
std::atomic<bool> g_refuseThread{false};

std::string reasonOf(int error) { return std::generic_category().message(error); }

// A write that cannot reach the disk whatever the disk does: the errno it
// is refused with, or 0.
int refusalOf(const std::string& path) {
    if (path.empty()) return ENOENT;
    if (path.back() == '/') return EISDIR;
    const WriteFault fault = g_writeFault.load();
    return fault != nullptr && fault(path) ? ENOSPC : 0;
}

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

// What the new file takes over from the one it replaces: the permission
// bits, and the owner and group where the process may set them (a run as
// root must not leave the user's files root's). A new file gets the bits of
// an ordinary new file and the process's owner.
struct Ownership {
    mode_t mode;
    bool replaces = false;
    uid_t owner = 0;
    gid_t group = 0;
};

Ownership ownershipFor(const std::string& path, mode_t newFileMode) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return Ownership{newFileMode};
    return Ownership{static_cast<mode_t>(st.st_mode & 07777), true, st.st_uid, st.st_gid};
}

// Gives the temporary file what it takes over. The owner first: a change of
// owner may clear bits that the mode then sets again.
bool takeOver(int fd, const Ownership& kept) {
    if (kept.replaces && (kept.owner != ::geteuid() || kept.group != ::getegid())) {
        (void)::fchown(fd, kept.owner, kept.group);  // not ours to set: the file becomes ours
    }
    return ::fchmod(fd, kept.mode) == 0;
}

// The durable replacement itself: 0, or the errno of the step that failed.
// Until the rename the old file is untouched; a folder flush that fails
// after it leaves the new bytes in place, not yet known to be durable, and
// counts as a failed write.
int replaceDurably(const std::string& path, const std::string& data, mode_t newFileMode) {
    if (const int refused = refusalOf(path)) return refused;
    const Ownership kept = ownershipFor(path, newFileMode);
    std::string temp = path + kTemporarySuffix + "XXXXXX";
    int fd = -1;
    int error = runStep(DiskStep::CreateTemporary, path, [&] { return (fd = ::mkstemp(temp.data())) >= 0; });
    if (error != 0) return error;
    // mkstemp makes the file private: it takes the bits the file had.
    error = runStep(DiskStep::WriteTemporary, path, [&] { return takeOver(fd, kept) && writeAll(fd, data); });
    if (error == 0) error = runStep(DiskStep::FlushTemporary, path, [&] { return ::fsync(fd) == 0; });
    const int closed = runStep(DiskStep::Close, path, [&] {
        const int open = std::exchange(fd, -1);
        return ::close(open) == 0;
    });
    if (fd >= 0) ::close(fd);  // the step was failed before it ran
    if (error == 0) error = closed;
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

// A file on record: the newest bytes handed over for it that are not on
// disk, because their write failed or a failure held them back. It keeps the
// place of its first write that did not land: newer bytes of the file do
// not move it behind the files it holds back.
struct OnRecord {
    std::uint64_t place;  // in the hand-over order
    std::uint64_t order;  // of the bytes
    std::string data;
    std::string reason;
};

// The signals that ask the program to end.
sigset_t endingSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&set, signal);
    return set;
}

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
        // Only the last waiting write may be skipped: skipping any earlier
        // one would let this write overtake the writes of other files
        // handed over between them.
        if (!queue_.empty() && queue_.back().path == job.path) {
            if (!queue_.back().outcome->failed()) queue_.back().outcome->settle(WriteOutcome::State::Replaced);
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

    void waitFor(const WriteOutcome& outcome) {
        std::unique_lock<std::mutex> lock(mutex_);
        settled_.wait(lock, [&] { return outcome.state() != WriteOutcome::State::Waiting; });
    }

    void waitForAll() {
        std::unique_lock<std::mutex> lock(mutex_);
        waitUntilIdle(lock);
    }

    // Waits for what was handed over, then writes the files on record on
    // the calling thread; the writer thread has nothing to take meanwhile.
    std::vector<FailedWrite> writeRecordAgain() {
        std::unique_lock<std::mutex> lock(mutex_);
        waitUntilIdle(lock);
        busy_ = true;
        landRecord(lock);
        busy_ = false;
        settled_.notify_all();
        return recorded();
    }

    std::optional<std::string> pending(const std::string& path) {
        std::lock_guard<std::mutex> lock(mutex_);
        const std::string* data = newestOf(path);
        return data ? std::optional<std::string>(*data) : std::nullopt;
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

    // With nothing under way: the writer thread makes no file while the
    // umask is cleared for the read.
    void takeUmask() {
        std::unique_lock<std::mutex> lock(mutex_);
        waitUntilIdle(lock);
        const mode_t mask = ::umask(0);
        ::umask(mask);
        newFileMode_ = 0666 & ~mask;
    }

    void forgetRecord() {
        std::unique_lock<std::mutex> lock(mutex_);
        waitUntilIdle(lock);
        record_.clear();
    }

private:
    Writer() { takeUmask(); }

    // Under the lock.
    void waitUntilIdle(std::unique_lock<std::mutex>& lock) {
        settled_.wait(lock, [&] { return queue_.empty() && !busy_; });
    }

    // Under the lock. The newest bytes of `path` not on disk yet: the
    // newest waiting write, the one being written, or the file's record,
    // whichever was handed over last.
    const std::string* newestOf(const std::string& path) const {
        const std::string* newest = nullptr;
        std::uint64_t newestOrder = 0;
        auto consider = [&](std::uint64_t order, const std::string& data) {
            if (newest == nullptr || order > newestOrder) {
                newest = &data;
                newestOrder = order;
            }
        };
        for (auto job = queue_.rbegin(); job != queue_.rend(); ++job) {
            if (job->path == path) {
                consider(job->order, job->data);
                break;
            }
        }
        if (busy_ && current_.path == path) consider(current_.order, current_.data);
        if (const auto it = record_.find(path); it != record_.end()) consider(it->second.order, it->second.data);
        return newest;
    }

    // Under the lock: the files on record, in their places.
    std::vector<FailedWrite> recorded() const {
        std::vector<std::pair<std::uint64_t, FailedWrite>> byOrder;
        for (const auto& [path, entry] : record_) byOrder.push_back({entry.place, FailedWrite{path, entry.reason}});
        std::sort(byOrder.begin(), byOrder.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<FailedWrite> out;
        for (auto& [order, failed] : byOrder) out.push_back(std::move(failed));
        return out;
    }

    // Under the lock; only the thread that writes changes the record, in
    // hand-over order, so these bytes are the file's newest.
    void keepOnRecord(const std::string& path, std::uint64_t order, std::string data, const std::string& reason) {
        const auto it = record_.find(path);
        if (it == record_.end()) {
            record_.emplace(path, OnRecord{order, order, std::move(data), reason});
            return;
        }
        it->second.order = order;
        it->second.data = std::move(data);
        it->second.reason = reason;
    }

    // Under the lock, on the thread that writes: writes the files on record,
    // in their places, up to the first that fails. Answers the reason of
    // that failure, or nothing when they are all on disk.
    std::optional<std::string> landRecord(std::unique_lock<std::mutex>& lock) {
        while (!record_.empty()) {
            const auto first = std::min_element(record_.begin(), record_.end(), [](const auto& a, const auto& b) {
                return a.second.place < b.second.place;
            });
            const std::string path = first->first;
            const std::string data = first->second.data;  // reads see the record until it is on disk
            const mode_t mode = newFileMode_;
            lock.unlock();
            const int error = replaceDurably(path, data, mode);
            lock.lock();
            const auto landed = record_.find(path);
            if (error != 0) {
                landed->second.reason = reasonOf(error);
                return landed->second.reason;
            }
            record_.erase(landed);
        }
        return std::nullopt;
    }

    // Under the lock: whether writes can go to the thread.
    bool threadRuns() {
        if (g_refuseThread.load()) return false;
        if (thread_.joinable()) return true;
        if (threadRefused_) return false;
        // The thread inherits the mask: blocked there, the ending signals
        // go to the game's thread.
        const sigset_t ending = endingSignals();
        sigset_t before;
        pthread_sigmask(SIG_BLOCK, &ending, &before);
        try {
            thread_ = std::thread([this] { run(); });
        } catch (const std::system_error&) {
            threadRefused_ = true;
        }
        pthread_sigmask(SIG_SETMASK, &before, nullptr);
        return !threadRefused_;
    }

    // Writes `current_` with the lock released, after the files on record
    // that came before it, then settles it.
    void writeCurrent(std::unique_lock<std::mutex>& lock) {
        std::optional<std::string> failure = landRecord(lock);  // the reason that holds it back
        // One refused at hand-over goes on record unwritten, in its turn: it
        // was reported as failed, and is tried again with the record.
        if (!failure && current_.outcome->failed()) failure = current_.outcome->reason();
        if (!failure) {
            const mode_t mode = newFileMode_;
            lock.unlock();
            const int error = replaceDurably(current_.path, current_.data, mode);
            lock.lock();
            if (error != 0) failure = reasonOf(error);
        }
        if (failure) {
            // One refused at hand-over has its reason already, read by then.
            if (!current_.outcome->failed()) current_.outcome->fail(*failure);
            keepOnRecord(current_.path, current_.order, std::move(current_.data), *failure);
        } else {
            current_.outcome->settle(WriteOutcome::State::Written);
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
    std::map<std::string, OnRecord> record_;  // one entry a file at most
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

void setWriteFaultForTesting(WriteFault fault) { g_writeFault.store(fault); }

WriteOutcomePtr writeFileInBackground(const std::string& path, std::string data) {
    auto outcome = std::make_shared<WriteOutcome>();
    // Refused here, on the caller's thread, the result is known at once and
    // nothing reaches the disk: the old file stays as it was. The write still
    // takes its turn, where it fails again and holds back what follows, as
    // any failed write does. A missing folder is left to the writer: the
    // frame makes no call to the disk.
    if (const int refused = refusalOf(path)) outcome->fail(reasonOf(refused));
    Writer::get().handOver(Job{path, std::move(data), outcome});
    return outcome;
}

bool waitForWrite(const WriteOutcomePtr& outcome) {
    if (!outcome) return false;
    Writer::get().waitFor(*outcome);
    return outcome->state() == WriteOutcome::State::Written;
}

void waitForPendingWrites() { Writer::get().waitForAll(); }

std::vector<FailedWrite> writeFailedFilesAgain() { return Writer::get().writeRecordAgain(); }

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

void takeUmaskForNewFiles() { Writer::get().takeUmask(); }

void holdWriterForTesting(bool hold) { Writer::get().hold(hold); }

void setDiskStepHookForTesting(DiskStepHook hook) { g_diskStepHook.store(hook); }

void refuseWriterThreadForTesting(bool refuse) { g_refuseThread.store(refuse); }

void resetWriterForTesting() {
    Writer& writer = Writer::get();
    writer.hold(false);
    g_diskStepHook.store(nullptr);
    g_writeFault.store(nullptr);
    g_refuseThread.store(false);
    writer.forgetRecord();
}

}  // namespace engine
