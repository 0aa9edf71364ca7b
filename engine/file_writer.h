#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>

namespace engine {

// The durable writes of the file service, done beside the frame loop by one
// writer thread that the service owns. The frame hands over finished bytes;
// the writer replaces each file in the order the writes were handed over:
// a temporary file in the same folder, flushed to disk, renamed over the
// old file, then the folder flushed. A kill at any instant leaves the old
// file or the new one, whole; a failed write leaves the old file.
//
// A write handed over while an older write of the same path still waits
// replaces it (the older one is never written) and takes its turn after
// the writes handed over before it. Until a write is on disk, the reads of
// the file service (readFile, fileExists and what is built on them) see
// its bytes for that exact path.

// What became of one handed-over write.
class WriteOutcome {
public:
    enum class State { Waiting, Written, Failed, Replaced };
    State state() const { return state_.load(std::memory_order_acquire); }
    bool failed() const { return state() == State::Failed; }
    void settle(State s) { state_.store(s, std::memory_order_release); }

private:
    std::atomic<State> state_{State::Waiting};
};
using WriteOutcomePtr = std::shared_ptr<const WriteOutcome>;

// Hands `data` over to be written to `path`; never waits for the disk. The
// outcome is Failed at once when the write is refused before anything is
// written (an empty path, a folder path, the test fault).
WriteOutcomePtr writeFileInBackground(const std::string& path, std::string data);

// Blocks until `outcome` is settled; reports whether the bytes are on disk.
bool waitForWrite(const WriteOutcomePtr& outcome);

// Blocks until every write handed over so far is settled.
void waitForPendingWrites();

// The bytes of the newest write of `path` that is not on disk yet.
std::optional<std::string> pendingWriteOf(const std::string& path);
bool isWritePending(const std::string& path);

// Renames `from` to `to` once the writes handed over so far have settled,
// and makes the rename durable; reports success.
bool moveFileAside(const std::string& from, const std::string& to);

// Removes the temporary files that a write cut short (a killed process)
// left in `folder`, after the writes of this process have settled.
void removeLeftoverTemporaryFiles(const std::string& folder);

// The name part that marks a temporary file of a write: "<file>.tmp-XXXXXX".
constexpr const char* kTemporarySuffix = ".tmp-";

// For tests: while held, the writer takes no new write, so that what waits
// can be looked at; handed-over writes are kept in order.
void holdWriterForTesting(bool hold);

}  // namespace engine
