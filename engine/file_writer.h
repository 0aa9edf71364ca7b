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
// beyond that waits for the disk.
//
// A failed write holds back every write handed over after it. The file goes
// on record with its bytes and the reason; before each later write the
// writer first writes the files on record again, oldest first, and while one
// of them still fails the later write goes on record too, unwritten, with
// the reason that holds it. So a failing disk leaves the files as they were
// at the last point before the failure, and once the disk takes writes again
// the files on record land in hand-over order. The record keeps one copy per
// file, its newest bytes: two files that took turns while held back land
// one after the other, each with its newest bytes, so only a kill between
// those renames can see them from two points.
//
// Until a write is on disk, the reads of the file service (readFile,
// fileExists and what is built on them) see the newest bytes handed over
// for that exact path, waiting, being written or on record.
//
// When the thread cannot be started, each write is done on the calling
// thread, in the same order. The writer thread takes none of the signals
// that ask the program to end (SIGINT, SIGTERM, SIGHUP): they reach the
// thread that runs the game.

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

// A file on record: its newest write failed, or was held back by a failure;
// the reason is the system's words for that failure.
struct FailedWrite {
    std::string path;
    std::string reason;
};

// Waits for the writes handed over so far, then writes the files on record
// again, with their newest bytes and in the order those were handed over,
// up to the first that fails again. Answers the files still on record, in
// that order: the one that failed and those it holds back.
std::vector<FailedWrite> writeFailedFilesAgain();

// The bytes of the newest write of `path` that is not on disk yet: waiting,
// being written, or on record.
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

// Reads the process's umask for the bits of new files (0666 less the
// umask). The file service calls it when it is set up, with no write under
// way: the umask can only be read by setting it, and a file made meanwhile
// would take the wrong bits.
void takeUmaskForNewFiles();

// For tests: while held, the writer takes no new write, so that what waits
// can be looked at; handed-over writes are kept in order.
void holdWriterForTesting(bool hold);

// For tests: the steps of one durable write. The hook is called on the
// thread that writes before each step, with the path of the file being
// written; a non-zero result is the errno that the step then fails with
// (the temporary file is closed all the same). It is also called once after
// each rename (`Renamed`, result unused), so that a test can look at the
// disk between two writes. Null to clear.
enum class DiskStep { CreateTemporary, WriteTemporary, FlushTemporary, Close, Rename, Renamed, FlushFolder };
using DiskStepHook = int (*)(DiskStep step, const std::string& path);
void setDiskStepHookForTesting(DiskStepHook hook);

// For tests: acts as if the writer thread could not be started.
void refuseWriterThreadForTesting(bool refuse);

// For tests: waits for the writes handed over, then forgets the files on
// record and clears the hold, the hooks, the write fault and the thread
// refusal, so that the next test starts from a writer with no past.
void resetWriterForTesting();

}  // namespace engine
