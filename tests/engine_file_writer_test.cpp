// The file service's writer: order, a newer write replacing a waiting one,
// reads that see what waits, failures that keep the old file, and the
// temporary files a killed write leaves behind.
#include <gtest/gtest.h>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "engine/collections.h"
#include "engine/file_utils.h"
#include "engine/file_writer.h"
#include "engine/platform.h"
#include "engine/settings_store.h"
#include "tests/game_test.h"

namespace {

using engine::WriteOutcome;

// Tests look at a file in two ways: through the engine's own calls, which also see bytes still
// waiting, and through `onDisk`, which sees what has really landed. The difference between the two
// is what many of them check.
class FileWriter : public testing_support::GameTest {
protected:
    std::string path(const std::string& name) const { return dataDir() + "/" + name; }

    // What the disk holds now, past the writer; nothing when missing.
    std::string onDisk(const std::string& name) const {
        std::ifstream in(path(name), std::ios::binary);
        // The marker keeps a missing file apart from an empty one, which reads as "".
        if (!in) return "(missing)";
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // Not while the writer is held: this waits for it.
    std::vector<std::string> folderNames() const {
        // Without the wait, a write under way could show its temporary file in the list.
        engine::waitForPendingWrites();
        std::vector<std::string> names;
        DIR* dir = ::opendir(dataDir().c_str());
        // A folder that cannot be opened gives a null `dir`, which ends the loop at once and
        // leaves the list empty.
        while (const dirent* e = dir ? ::readdir(dir) : nullptr) {
            const std::string name = e->d_name;
            if (name != "." && name != "..") names.push_back(name);
        }
        if (dir) ::closedir(dir);
        // `readdir` promises no order, and the tests compare whole lists.
        std::sort(names.begin(), names.end());
        return names;
    }
};

// Holds the writer for the scope, so that what waits can be looked at.
struct HeldWriter {
    // Releasing in the destructor means that a failed ASSERT, which returns from the test early,
    // cannot leave the writer held for the next one.
    HeldWriter() { engine::holdWriterForTesting(true); }
    ~HeldWriter() { engine::holdWriterForTesting(false); }
};

TEST_F(FileWriter, NewestBytesAreReadWhileTheyWaitAndWrittenInOrder) {
    engine::WriteOutcomePtr first, board, second, third;
    {
        // The inner scope ends the hold before the wait below, which could not return while the
        // writer is held.
        HeldWriter held;
        first = engine::writeFileInBackground(path("a.plist"), "one");
        board = engine::writeFileInBackground(path("b.plist"), "<plist><dict><key>k</key><string>v</string></dict></plist>");
        second = engine::writeFileInBackground(path("a.plist"), "two");
        third = engine::writeFileInBackground(path("a.plist"), "three");

        // "one" came before the board and stays; "two" was the last to wait
        // when "three" came, with nothing of another file between them.
        EXPECT_EQ(first->state(), WriteOutcome::State::Waiting);
        EXPECT_EQ(second->state(), WriteOutcome::State::Replaced);
        EXPECT_EQ(third->state(), WriteOutcome::State::Waiting);
        EXPECT_EQ(onDisk("a.plist"), "(missing)");
        // Every read of the service sees the newest bytes.
        EXPECT_EQ(engine::readFile(path("a.plist"), 100).value_or("?"), "three");
        // "three" has 5 bytes, one more than the limit of 4.
        EXPECT_FALSE(engine::readFile(path("a.plist"), 4)) << "the size limit holds for waiting bytes too";
        EXPECT_TRUE(engine::fileExists(path("a.plist")));
        EXPECT_TRUE(engine::FileUtils::getInstance()->isFileExist(path("b.plist")));
        engine::RefPtr<engine::Dictionary> d(engine::Dictionary::createWithContentsOfFile(path("b.plist")));
        EXPECT_EQ(d->valueForKey("k")->str(), "v");
    }
    // Waiting for the last write handed over is enough for the two before it, since they are done
    // in order.
    EXPECT_TRUE(engine::waitForWrite(third));
    EXPECT_EQ(first->state(), WriteOutcome::State::Written);
    EXPECT_EQ(board->state(), WriteOutcome::State::Written);
    EXPECT_EQ(onDisk("a.plist"), "three");
    EXPECT_FALSE(engine::pendingWriteOf(path("a.plist")));
    EXPECT_EQ(folderNames(), (std::vector<std::string>{"a.plist", "b.plist"}));
}

// What the two files hold after each rename, seen from the writer thread.
std::mutex g_statesMutex;
// Pairs of a.plist's and b.plist's text. The hook is a plain function pointer, so what it needs
// and what it finds go through these globals. The tests read the list without the lock, and so
// only after they have waited for the writes.
std::vector<std::pair<std::string, std::string>> g_states;
std::string g_folder;
int g_slowFlushMicroseconds = 0;

// Reads the disk directly and not through the service, which would answer with waiting bytes. The
// "-" for a missing file matches the starting point in `pointsOf`.
std::string fileText(const std::string& file) {
    std::ifstream in(g_folder + "/" + file, std::ios::binary);
    if (!in) return "-";
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

int recordRenames(engine::DiskStep step, const std::string&) {
    // Sleeping before the rename makes each write slow while the old file is still in place.
    if (step == engine::DiskStep::FlushTemporary && g_slowFlushMicroseconds > 0) {
        ::usleep(static_cast<useconds_t>(g_slowFlushMicroseconds));
    }
    // `Renamed` is reported once the rename is done, so the file just written already shows its
    // new text.
    if (step == engine::DiskStep::Renamed) {
        std::lock_guard<std::mutex> lock(g_statesMutex);
        g_states.emplace_back(fileText("a.plist"), fileText("b.plist"));
    }
    // Zero lets the step go on; an errno value here would make it fail.
    return 0;
}

struct RenameRecorder {
    explicit RenameRecorder(const std::string& folder, int slowFlushMicroseconds = 0) {
        // The globals are set before the hook goes in, because the writer thread may call it from
        // then on. There is one set of them, so two recorders must not be alive together.
        g_folder = folder;
        g_states.clear();
        g_slowFlushMicroseconds = slowFlushMicroseconds;
        engine::setDiskStepHookForTesting(&recordRenames);
    }
    ~RenameRecorder() { engine::setDiskStepHookForTesting(nullptr); }
};

// Every point of the hand-over order: the two files after each write.
std::vector<std::pair<std::string, std::string>> pointsOf(const std::vector<std::pair<char, std::string>>& writes) {
    // Starts with both files missing, so n writes give n + 1 points. For a1 then b1 they are (-,
    // -), (a1, -) and (a1, b1).
    std::vector<std::pair<std::string, std::string>> points{{"-", "-"}};
    for (const auto& [file, text] : writes) {
        // Copying the last point carries the other file's text along unchanged.
        auto next = points.back();
        (file == 'a' ? next.first : next.second) = text;
        points.push_back(next);
    }
    return points;
}

// Each state the disk passed through is a point of the order, the same
// point for both files, and the points come in order.
void expectStatesFollowTheOrder(const std::vector<std::pair<char, std::string>>& writes) {
    const auto points = pointsOf(writes);
    std::size_t at = 0;
    for (const auto& state : g_states) {
        // The search starts at the last match, so a state from further back is not found and
        // fails. Points may be passed over, because a replaced write never reaches the disk.
        const auto found = std::find(points.begin() + static_cast<std::ptrdiff_t>(at), points.end(), state);
        ASSERT_NE(found, points.end()) << "a: " << state.first << ", b: " << state.second
                                       << " is no point of the hand-over order at or after point " << at;
        at = static_cast<std::size_t>(found - points.begin());
    }
    // The last rename must leave both files at their final texts. This needs at least one recorded
    // state.
    EXPECT_EQ(g_states.back(), points.back());
}

TEST_F(FileWriter, FilesPassOnlyThroughPointsOfTheHandOverOrder) {
    const std::vector<std::pair<char, std::string>> writes = {
        {'a', "a1"}, {'b', "b1"}, {'b', "b2"}, {'a', "a2"}, {'a', "a3"}, {'b', "b3"}, {'a', "a4"}, {'b', "b4"},
    };
    RenameRecorder recorder(dataDir());
    std::vector<engine::WriteOutcomePtr> outcomes;
    {
        HeldWriter held;
        // The writer is held until the whole list is queued, which makes the skipped writes
        // predictable: b1 gives way to b2 and a2 to a3. Six renames follow, from (a1, -) and (a1,
        // b2) through (a3, b2) to (a4, b4).
        for (const auto& [file, text] : writes) {
            outcomes.push_back(engine::writeFileInBackground(path(std::string(1, file) + ".plist"), text));
        }
    }
    engine::waitForPendingWrites();
    // Had a2 taken the waiting a1's place ahead of b1, the disk would have shown (a2, -), which is
    // no point of the order.
    expectStatesFollowTheOrder(writes);
    // Only a write followed at once by one of its own file was skipped.
    const std::vector<WriteOutcome::State> states = {
        WriteOutcome::State::Written,  WriteOutcome::State::Replaced, WriteOutcome::State::Written,
        WriteOutcome::State::Replaced, WriteOutcome::State::Written,  WriteOutcome::State::Written,
        WriteOutcome::State::Written,  WriteOutcome::State::Written,
    };
    for (std::size_t i = 0; i < writes.size(); ++i) EXPECT_EQ(outcomes[i]->state(), states[i]) << "write " << i;
}

TEST_F(FileWriter, ASlowDiskBacksWritesUpInOrderAndBoundsWhatWaits) {
    // Two files written in turn, faster than the disk takes them, with now
    // and then a second write of the same file.
    std::vector<std::pair<char, std::string>> writes;
    for (int i = 0; i < 150; ++i) {
        writes.emplace_back(i % 2 == 0 ? 'a' : 'b', "v" + std::to_string(i));
        // True for i = 3, 10, 17 and so on, 21 times in all, which makes 171 writes. The extra one
        // goes to the file just written: "v3" and "w3" are both for b.
        if (i % 7 == 3) writes.emplace_back(i % 2 == 0 ? 'a' : 'b', "w" + std::to_string(i));
    }
    RenameRecorder recorder(dataDir(), 300);
    std::vector<engine::WriteOutcomePtr> outcomes;
    std::size_t mostWaiting = 0;
    for (const auto& [file, text] : writes) {
        outcomes.push_back(engine::writeFileInBackground(path(std::string(1, file) + ".plist"), text));
        // Counted after every hand-over, so a queue that grew past its bound would be seen at its
        // longest and not only at the end.
        const auto waiting = std::count_if(outcomes.begin(), outcomes.end(), [](const engine::WriteOutcomePtr& o) {
            return o->state() == WriteOutcome::State::Waiting;
        });
        mostWaiting = std::max(mostWaiting, static_cast<std::size_t>(waiting));
    }
    engine::waitForPendingWrites();
    expectStatesFollowTheOrder(writes);
    EXPECT_LE(mostWaiting, engine::kMaxWaitingWrites + 1) << "the queue and the write under way";
    EXPECT_GT(mostWaiting, engine::kMaxWaitingWrites / 2) << "the disk was not slow enough to back the writes up";
    for (std::size_t i = 0; i < writes.size(); ++i) {
        // Whether such a write is replaced depends on whether the writer had already taken it, so
        // its state is left open. The other 150, the last one among them, have nothing that may
        // replace them and must be written.
        const bool followedByItsOwnFile = i + 1 < writes.size() && writes[i + 1].first == writes[i].first;
        if (!followedByItsOwnFile) {
            EXPECT_EQ(outcomes[i]->state(), WriteOutcome::State::Written) << "write " << i;
        }
    }
}

TEST_F(FileWriter, TheSettingsStoreAndASavedBoardReadWhatWaits) {
    // Held for the whole test, so whatever is read back comes from waiting bytes. Nothing in here
    // may wait for the writer.
    HeldWriter held;
    settings().setStringForKey("Language", "RUSSIAN");
    // The flush succeeds with the writer held: it hands the bytes over and does not wait for the
    // disk.
    ASSERT_TRUE(settings().flush());
    // A second store on the same path has none of the first one's values in memory, so it must get
    // them from the waiting write.
    engine::SettingsStore again(path(engine::Platform::kSettingsFile));
    EXPECT_EQ(again.getStringForKey("Language"), "RUSSIAN");

    engine::RefPtr<engine::Dictionary> board(engine::Dictionary::create());
    board->setObject(engine::String::create("3"), "count");
    ASSERT_TRUE(board->writeToFileInBackground(path("begin.plist")));
    engine::RefPtr<engine::Dictionary> back(engine::Dictionary::createWithContentsOfFile(path("begin.plist")));
    EXPECT_EQ(back->valueForKey("count")->str(), "3");
    EXPECT_EQ(onDisk("begin.plist"), "(missing)");
}

TEST_F(FileWriter, AWriteTheDiskRefusesKeepsTheOldFileAndIsReported) {
    // A folder in the file's place: the temporary file is written, the
    // rename fails, on the writer thread.
    ASSERT_EQ(::mkdir(path("blocked.plist").c_str(), 0755), 0);
    // The file inside keeps the folder from being empty, and finding it again below shows that the
    // failed rename left the folder alone.
    std::ofstream(path("blocked.plist/inside")) << "x";
    const std::string empty = "<plist><dict></dict></plist>";
    const engine::WriteOutcomePtr refused = engine::writeFileInBackground(path("blocked.plist"), empty);
    // The hand-over itself does not tell of the failure; it comes out through the outcome, once
    // the writer has tried.
    EXPECT_FALSE(engine::waitForWrite(refused));
    EXPECT_TRUE(refused->failed());
    EXPECT_EQ(onDisk("blocked.plist/inside"), "x");
    EXPECT_EQ(folderNames(), (std::vector<std::string>{"blocked.plist"})) << "no temporary file is left";
    EXPECT_FALSE(engine::writeFileAtomically(path("blocked.plist"), empty));

    // The store reads the failed bytes and learns of the failure: the flush
    // that waits says so, and a later flush writes again although nothing
    // changed since.
    engine::SettingsStore store(path("blocked.plist"));
    store.setIntegerForKey("Status", 2);
    EXPECT_FALSE(store.flushAndWait());
    ::unlink(path("blocked.plist/inside").c_str());
    ::rmdir(path("blocked.plist").c_str());
    // With the folder gone the rename can succeed. No value was set in between, so this passes
    // only if the failed flush left the store knowing that it still has something to write.
    EXPECT_TRUE(store.flushAndWait());
    EXPECT_NE(onDisk("blocked.plist").find("<key>Status</key>"), std::string::npos);
    // Missing parent folders are not created; the write fails instead.
    EXPECT_FALSE(engine::writeFileAtomically(path("no/such/folder/x.plist"), "new"));
}

TEST_F(FileWriter, LeftoverTemporaryFilesGoWhenTheDataFolderIsOpened) {
    // The platform must be shut down first, so that the `setUp` below opens the folder with the
    // leftovers already in it.
    engine::Platform::tearDown();
    // What marks a leftover is ".tmp-" followed by exactly six characters. The names in `kept`
    // come close: "abc" has three, "abcdefg" seven, and "settings.plist.damaged" lacks the marker.
    const std::vector<std::string> leftovers = {"settings.plist.tmp-Ab3dE9", "begin.plist.tmp-000000"};
    const std::vector<std::string> kept = {"begin.plist", "notes.tmp-abc", "settings.plist.damaged", "x.tmp-abcdefg"};
    for (const auto& name : leftovers) std::ofstream(path(name)) << "half a file";
    for (const auto& name : kept) std::ofstream(path(name)) << "kept";
    engine::Platform::setUp(engine::Platform::Config{testing_support::assetsDir(), dataDir(),
                                                     engine::LanguageType::English, 1});
    EXPECT_EQ(folderNames(), (std::vector<std::string>{"begin.plist", "notes.tmp-abc", "settings.plist.damaged",
                                                       "x.tmp-abcdefg"}));
}

namespace writer_failures {

// The step that fails, and the errno it fails with, for paths holding
// "broken"; `g_failuresLeft` below 0 fails it every time.
std::atomic<engine::DiskStep> g_failingStep{engine::DiskStep::FlushTemporary};
// These are atomic because the test thread sets them while the writer thread may be reading them.
std::atomic<int> g_failingErrno{EIO};
std::atomic<int> g_failuresLeft{-1};
std::atomic<int> g_slowStepMicroseconds{0};

// Steps of other files return before the sleep, so they are neither slowed nor failed. A matching
// step sleeps even when no failures are left.
int failStep(engine::DiskStep step, const std::string& path) {
    if (step != g_failingStep.load() || path.find("broken") == std::string::npos) return 0;
    if (g_slowStepMicroseconds.load() > 0) ::usleep(static_cast<useconds_t>(g_slowStepMicroseconds.load()));
    if (g_failuresLeft.load() == 0) return 0;
    // With a count of 1, the first matching step fails and leaves 0, and the next goes through. A
    // negative count is not touched, so it never runs out.
    if (g_failuresLeft.load() > 0) --g_failuresLeft;
    return g_failingErrno.load();
}

// As with the recorder, the values go in before the hook, and the destructor takes the hook out.
// What the service has on record stays after that, which lets a test see the retry succeed.
struct FailingStep {
    explicit FailingStep(engine::DiskStep step, int error = EIO, int times = -1, int slowMicroseconds = 0) {
        g_failingStep = step;
        g_failingErrno = error;
        g_failuresLeft = times;
        g_slowStepMicroseconds = slowMicroseconds;
        engine::setDiskStepHookForTesting(&failStep);
    }
    ~FailingStep() { engine::setDiskStepHookForTesting(nullptr); }
};

// The system's own text for the errno, which the outcome's reason is expected to match word for
// word.
std::string reasonOf(int error) { return std::generic_category().message(error); }

}  // namespace writer_failures

TEST_F(FileWriter, EachStepThatFailsFailsTheWriteWithItsReasonAndItIsWrittenAgainAtTheEnd) {
    using engine::DiskStep;
    using writer_failures::reasonOf;
    struct Case {
        DiskStep step;
        int error;
        bool oldFileStays;  // a failure after the rename leaves the new bytes in place
    };
    const Case cases[] = {
        {DiskStep::CreateTemporary, EACCES, true}, {DiskStep::WriteTemporary, ENOSPC, true},
        {DiskStep::FlushTemporary, EIO, true},     {DiskStep::Close, EDQUOT, true},
        {DiskStep::Rename, EROFS, true},           {DiskStep::FlushFolder, EIO, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.step));
        // A file of its own for each case, so that what one case leaves behind cannot pass for the
        // result of another.
        const std::string name = "broken" + std::to_string(static_cast<int>(c.step)) + ".plist";
        ASSERT_TRUE(engine::writeFileAtomically(path(name), "old"));
        engine::WriteOutcomePtr failed;
        {
            // The failures are unlimited here, so the retry inside this scope fails as well. Once
            // the scope ends the same retry succeeds and clears the record.
            writer_failures::FailingStep failing(c.step, c.error);
            failed = engine::writeFileInBackground(path(name), "new");
            EXPECT_FALSE(engine::waitForWrite(failed));
            EXPECT_EQ(failed->reason(), reasonOf(c.error));
            // The folder is flushed after the rename, so in that case the write counts as failed
            // although the new bytes are already in place.
            EXPECT_EQ(onDisk(name), c.oldFileStays ? "old" : "new");

            // Still failing: named, with the system's words, and kept on record.
            const auto again = engine::writeFailedFilesAgain();
            ASSERT_EQ(again.size(), 1u);
            EXPECT_EQ(again[0].path, path(name));
            EXPECT_EQ(again[0].reason, reasonOf(c.error));
        }
        EXPECT_TRUE(engine::writeFailedFilesAgain().empty());
        EXPECT_EQ(onDisk(name), "new");
        EXPECT_TRUE(engine::writeFailedFilesAgain().empty()) << "nothing is left on record";
    }
    std::vector<std::string> names = folderNames();
    EXPECT_EQ(names.size(), std::size(cases)) << "no temporary file is left";
}

namespace steps {

std::mutex g_mutex;
std::vector<std::pair<std::string, engine::DiskStep>> g_steps;

int recordStep(engine::DiskStep step, const std::string& path) {
    std::lock_guard<std::mutex> lock(g_mutex);
    // Without a slash `find_last_of` gives npos, and adding 1 wraps it to 0, so the whole path is
    // kept.
    g_steps.emplace_back(path.substr(path.find_last_of('/') + 1), step);
    return 0;
}

// The files renamed into place while `write` runs, in turn.
template <typename Write>
std::vector<std::string> renamedDuring(Write&& write) {
    // `write` must not return before its writes are done, because the list is read straight
    // afterwards without the lock. The hook is empty when this ends; both callers let their
    // `FailingStep` go out of scope first.
    g_steps.clear();
    engine::setDiskStepHookForTesting(&recordStep);
    write();
    engine::setDiskStepHookForTesting(nullptr);
    std::vector<std::string> renamed;
    for (const auto& [file, step] : g_steps) {
        if (step == engine::DiskStep::Renamed) renamed.push_back(file);
    }
    return renamed;
}

}  // namespace steps

TEST_F(FileWriter, EveryWriteTakesEachOfItsStepsInTurn) {
    using engine::DiskStep;
    steps::g_steps.clear();
    engine::setDiskStepHookForTesting(&steps::recordStep);
    ASSERT_TRUE(engine::writeFileAtomically(path("a.plist"), "a"));
    ASSERT_TRUE(engine::writeFileAtomically(path("b.plist"), "b"));
    engine::setDiskStepHookForTesting(nullptr);
    // The order matters: flushing the file before the rename keeps the final name from pointing at
    // bytes that may not be on disk, and flushing the folder afterwards makes the new name itself
    // last.
    const DiskStep each[] = {DiskStep::CreateTemporary, DiskStep::WriteTemporary, DiskStep::FlushTemporary,
                             DiskStep::Close,           DiskStep::Rename,         DiskStep::Renamed,
                             DiskStep::FlushFolder};
    std::vector<std::pair<std::string, DiskStep>> expected;
    for (const char* file : {"a.plist", "b.plist"}) {
        for (const DiskStep step : each) expected.emplace_back(file, step);
    }
    // Seven steps for two files make 14 entries. The steps on the temporary file and on the folder
    // are also reported under the name of the file being written.
    EXPECT_EQ(steps::g_steps, expected);
}

TEST_F(FileWriter, AFailureHoldsBackEveryLaterWriteAndReadsSeeTheNewestBytes) {
    using writer_failures::reasonOf;
    ASSERT_TRUE(engine::writeFileAtomically(path("broken.plist"), "a0"));
    ASSERT_TRUE(engine::writeFileAtomically(path("b.plist"), "b0"));
    {
        // The hook fails steps of the "broken" file alone, so when b's writes fail below it is
        // because they are held back and not because of a step of their own.
        writer_failures::FailingStep failing(engine::DiskStep::WriteTemporary, ENOSPC);
        const engine::WriteOutcomePtr a1 = engine::writeFileInBackground(path("broken.plist"), "a1");
        EXPECT_FALSE(engine::waitForWrite(a1));
        // b's write would reach the disk and leave it at no point of the order.
        const engine::WriteOutcomePtr b1 = engine::writeFileInBackground(path("b.plist"), "b1");
        EXPECT_FALSE(engine::waitForWrite(b1));
        EXPECT_EQ(b1->reason(), reasonOf(ENOSPC)) << "the reason that holds it back";
        // b2 takes b1's place on record: the list below has two entries and not three, and b1
        // never reaches the disk.
        EXPECT_FALSE(engine::waitForWrite(engine::writeFileInBackground(path("b.plist"), "b2")));
        EXPECT_EQ(onDisk("broken.plist"), "a0");
        EXPECT_EQ(onDisk("b.plist"), "b0");
        EXPECT_EQ(engine::readFile(path("broken.plist"), 100).value_or("?"), "a1");
        EXPECT_EQ(engine::readFile(path("b.plist"), 100).value_or("?"), "b2");
        EXPECT_TRUE(engine::fileExists(path("broken.plist")));

        const auto still = engine::writeFailedFilesAgain();
        // In order of hand-over, the file that failed first and then the one waiting behind it,
        // which carries the first one's reason.
        ASSERT_EQ(still.size(), 2u);
        EXPECT_EQ(still[0].path, path("broken.plist"));
        EXPECT_EQ(still[1].path, path("b.plist"));
        EXPECT_EQ(still[1].reason, reasonOf(ENOSPC));
        EXPECT_EQ(onDisk("b.plist"), "b0") << "nothing lands behind a file that still fails";
    }
    // Mended: the next write lands what is on record first, in order.
    const auto renamed =
        steps::renamedDuring([&] { EXPECT_TRUE(engine::writeFileAtomically(path("c.plist"), "c1")); });
    // One rename for each file, with the newest bytes on record, and c last although it is the
    // write that set this off.
    EXPECT_EQ(renamed, (std::vector<std::string>{"broken.plist", "b.plist", "c.plist"}));
    EXPECT_EQ(onDisk("broken.plist"), "a1");
    EXPECT_EQ(onDisk("b.plist"), "b2");
    EXPECT_TRUE(engine::writeFailedFilesAgain().empty());
}

TEST_F(FileWriter, FilesOnRecordAreWrittenAgainInHandOverOrder) {
    {
        writer_failures::FailingStep failing(engine::DiskStep::Rename, ENOSPC);
        // "z" is handed over before "a", so a retry sorted by name would give the opposite order
        // and fail the check.
        EXPECT_FALSE(engine::writeFileAtomically(path("z-broken.plist"), "z"));
        EXPECT_FALSE(engine::writeFileAtomically(path("a-broken.plist"), "a"));
    }
    const auto renamed = steps::renamedDuring([] { EXPECT_TRUE(engine::writeFailedFilesAgain().empty()); });
    EXPECT_EQ(renamed, (std::vector<std::string>{"z-broken.plist", "a-broken.plist"}));
}

TEST_F(FileWriter, AWriteThatFailsWhileTheEndWaitsForItIsWrittenAgain) {
    ASSERT_TRUE(engine::writeFileAtomically(path("broken.plist"), "old"));
    // The first flush sleeps 50 milliseconds and then fails, a single time. That leaves the write
    // under way when `writeFailedFilesAgain` is called, which must wait for it, see it fail and
    // write it again.
    writer_failures::FailingStep onceAndSlow(engine::DiskStep::FlushTemporary, EIO, 1, 50000);
    const engine::WriteOutcomePtr underWay = engine::writeFileInBackground(path("broken.plist"), "new");
    EXPECT_TRUE(engine::writeFailedFilesAgain().empty());
    // The outcome keeps telling how its own attempt ended, even though the retry has put the new
    // bytes in place.
    EXPECT_TRUE(underWay->failed());
    EXPECT_EQ(onDisk("broken.plist"), "new");
}

TEST_F(FileWriter, AReplacedFileKeepsItsPermissionBitsAndANewOneFollowsTheUmask) {
    // The file service takes the umask when it is set up.
    const mode_t before = ::umask(077);
    setUpPlatform();
    ASSERT_TRUE(engine::writeFileAtomically(path("shared.plist"), "old"));
    // 0640 lets the group read, which a umask of 077 would take away. Finding it after the rewrite
    // shows that the bits came from the old file.
    ASSERT_EQ(::chmod(path("shared.plist").c_str(), 0640), 0);
    ASSERT_TRUE(engine::writeFileAtomically(path("shared.plist"), "new"));
    ASSERT_TRUE(engine::writeFileAtomically(path("fresh.plist"), "new"));
    ::umask(before);
    struct stat shared {}, fresh {};
    ASSERT_EQ(::stat(path("shared.plist").c_str(), &shared), 0);
    ASSERT_EQ(::stat(path("fresh.plist").c_str(), &fresh), 0);
    // The mask drops the file type, which `st_mode` holds as well, and keeps the permission bits.
    EXPECT_EQ(shared.st_mode & 07777, 0640u);
    EXPECT_EQ(fresh.st_mode & 07777, 0600u);
    setUpPlatform();  // the next test's writer takes the umask back
}

TEST_F(FileWriter, AReplacedFileKeepsItsOwnerAndGroupWhereTheProgramMaySetThem) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
    ASSERT_TRUE(engine::writeFileAtomically(path("users.plist"), "old"));
    // A write puts a new file in the old one's place, and that would belong to root here. The user
    // and group numbers differ, so mixing the two up would show.
    ASSERT_EQ(::chown(path("users.plist").c_str(), 4321, 4322), 0);
    ASSERT_TRUE(engine::writeFileAtomically(path("users.plist"), "new"));
    struct stat st {};
    ASSERT_EQ(::stat(path("users.plist").c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 4321u);
    EXPECT_EQ(st.st_gid, 4322u);
    EXPECT_EQ(onDisk("users.plist"), "new");
}

TEST_F(FileWriter, WithoutAThreadEachWriteIsDoneWhenHandedOverInOrder) {
    // Handed over while the thread is still allowed. It must be finished before a and b are
    // written in its place, or the order would break.
    const engine::WriteOutcomePtr before = engine::writeFileInBackground(path("c.plist"), "on the thread");
    engine::refuseWriterThreadForTesting(true);
    const engine::WriteOutcomePtr a = engine::writeFileInBackground(path("a.plist"), "a");
    const engine::WriteOutcomePtr b = engine::writeFileInBackground(path("b.plist"), "b");
    engine::refuseWriterThreadForTesting(false);
    // No wait comes before these checks: without the thread, a write is already done when the call
    // returns.
    EXPECT_EQ(before->state(), WriteOutcome::State::Written);
    EXPECT_EQ(a->state(), WriteOutcome::State::Written);
    EXPECT_EQ(b->state(), WriteOutcome::State::Written);
    EXPECT_EQ(onDisk("a.plist"), "a");
    EXPECT_EQ(onDisk("b.plist"), "b");
}

TEST_F(FileWriter, AFileIsMovedAsideOnlyAfterTheWritesHandedOverBeforeIt) {
    ASSERT_TRUE(engine::writeFileAtomically(path("settings.plist"), "old"));
    // Used here for its delay and not for its record: each flush takes at least a tenth of a
    // second, so "new" is still on its way when the move is asked for.
    RenameRecorder slowDisk(dataDir(), 100000);
    engine::writeFileInBackground(path("settings.plist"), "new");
    ASSERT_TRUE(engine::moveFileAside(path("settings.plist"), path("settings.plist.damaged")));
    // A move that did not wait would have put "old" aside, and "new" would then have landed under
    // the original name.
    EXPECT_EQ(onDisk("settings.plist.damaged"), "new");
    EXPECT_EQ(onDisk("settings.plist"), "(missing)");
}

}  // namespace
