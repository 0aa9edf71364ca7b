#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The durable writes of the file service, done beside the frame loop by one
// writer thread that the service owns. The frame hands over finished bytes;
// the writer replaces each file in the order the writes were handed over,
// across files: a temporary file in the same folder, flushed to disk,
// renamed over the old file, then the folder flushed. A kill at any instant
// leaves every file as that order left it at one and the same point of it,
// each file whole; a failed write leaves the old file.
//
// A write is skipped only when a newer write of the same path is handed
// over right after it, before any write of another file: the newer one
// takes its place in the queue. At most `kMaxWaitingWrites` wait; a hand-over
// beyond that waits for the disk. Until a write is on disk, the reads of the
// file service (readFile, fileExists and what is built on them) see the
// newest bytes handed over for that exact path.
//
// When the thread cannot be started, each write is done on the calling
// thread, in the same order.

// What became of one handed-over write.
class WriteOutcome {
public:
    enum class State { Waiting, Written, Failed, Replaced };
    State state() const { return state_.load(std::memory_order_acquire); }
    bool failed() const { return state() == State::Failed; }
    // The system's words for a failed write ("No space left on device");
    // read it only once the state is Failed.
    const std::string& reason() const { return reason_; }
    void settle(State s) { state_.store(s, std::memory_order_release); }
    void fail(std::string reason) {
        reason_ = std::move(reason);
        settle(State::Failed);
    }

private:
    std::atomic<State> state_{State::Waiting};
    std::string reason_;
};
using WriteOutcomePtr = std::shared_ptr<const WriteOutcome>;

constexpr std::size_t kMaxWaitingWrites = 64;

// Hands `data` over to be written to `path`; does not wait for the disk
// while fewer than `kMaxWaitingWrites` writes wait. The outcome is Failed at
// once when the write is refused before anything is written (an empty path,
// a folder path, the test fault).
WriteOutcomePtr writeFileInBackground(const std::string& path, std::string data);

// Blocks until `outcome` is settled; reports whether the bytes are on disk.
bool waitForWrite(const WriteOutcomePtr& outcome);

// Blocks until every write handed over so far is settled.
void waitForPendingWrites();

// A file whose newest write failed, and why.
struct FailedWrite {
    std::string path;
    std::string reason;
};

// Waits for the writes handed over so far, then writes again, with its
// newest bytes and in the order they were handed over, every file whose
// newest write failed, and waits for that too. Answers the files whose
// write failed again; they stay on record for the next call.
std::vector<FailedWrite> writeFailedFilesAgain();

// The bytes of the newest write of `path` that is not on disk yet.
std::optional<std::string> pendingWriteOf(const std::string& path);
bool isWritePending(const std::string& path);

// Renames `from` to `to` once the writes handed over so far have settled,
// and makes the rename durable; reports success.
bool moveFileAside(const std::string& from, const std::string& to);

// Removes the temporary files that a write cut short (a killed process)
// left in `folder`, after the writes of this process have settled. Nothing
// else in the folder is touched.
void removeLeftoverTemporaryFiles(const std::string& folder);

// The name part that marks a temporary file of a write: "<file>.tmp-XXXXXX".
constexpr const char* kTemporarySuffix = ".tmp-";

// For tests: while held, the writer takes no new write, so that what waits
// can be looked at; handed-over writes are kept in order.
void holdWriterForTesting(bool hold);

// For tests: the steps of one durable write. The hook is called on the
// writer thread before each step, with the path of the file being written;
// a non-zero result is the errno that the step then fails with. It is also
// called once after each rename (`Renamed`, result unused), so that a test
// can look at the disk between two writes. Null to clear.
enum class DiskStep { CreateTemporary, WriteTemporary, FlushTemporary, Rename, Renamed, FlushFolder };
using DiskStepHook = int (*)(DiskStep step, const std::string& path);
void setDiskStepHookForTesting(DiskStepHook hook);

// For tests: acts as if the writer thread could not be started.
void refuseWriterThreadForTesting(bool refuse);

// For tests: waits for the writes handed over so far, then drops the record
// of failed writes, as a new process starts without one; a test that leaves
// one would fail the end of the next program run in the same process.
void forgetFailedWritesForTesting();

}  // namespace engine
