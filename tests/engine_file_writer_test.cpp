// The file service's writer: order, a newer write replacing a waiting one,
// reads that see what waits, failures that keep the old file, and the
// temporary files a killed write leaves behind.
#include <gtest/gtest.h>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/collections.h"
#include "engine/file_utils.h"
#include "engine/file_writer.h"
#include "engine/platform.h"
#include "engine/settings_store.h"
#include "tests/game_test.h"

namespace {

using engine::WriteOutcome;

class FileWriter : public testing_support::GameTest {
protected:
    std::string path(const std::string& name) const { return dataDir() + "/" + name; }

    // What the disk holds now, past the writer; nothing when missing.
    std::string onDisk(const std::string& name) const {
        std::ifstream in(path(name), std::ios::binary);
        if (!in) return "(missing)";
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // Not while the writer is held: this waits for it.
    std::vector<std::string> folderNames() const {
        engine::waitForPendingWrites();
        std::vector<std::string> names;
        DIR* dir = ::opendir(dataDir().c_str());
        while (const dirent* e = dir ? ::readdir(dir) : nullptr) {
            const std::string name = e->d_name;
            if (name != "." && name != "..") names.push_back(name);
        }
        if (dir) ::closedir(dir);
        std::sort(names.begin(), names.end());
        return names;
    }
};

// Holds the writer for the scope, so that what waits can be looked at.
struct HeldWriter {
    HeldWriter() { engine::holdWriterForTesting(true); }
    ~HeldWriter() { engine::holdWriterForTesting(false); }
};

TEST_F(FileWriter, NewestBytesAreReadWhileTheyWaitAndWrittenInOrder) {
    engine::WriteOutcomePtr first, board, second;
    {
        HeldWriter held;
        first = engine::writeFileInBackground(path("a.plist"), "one");
        board = engine::writeFileInBackground(path("b.plist"), "<plist><dict><key>k</key><string>v</string></dict></plist>");
        second = engine::writeFileInBackground(path("a.plist"), "two");

        EXPECT_EQ(first->state(), WriteOutcome::State::Replaced);
        EXPECT_EQ(second->state(), WriteOutcome::State::Waiting);
        EXPECT_EQ(onDisk("a.plist"), "(missing)");
        // Every read of the service sees the newest bytes.
        EXPECT_EQ(engine::readFile(path("a.plist"), 100).value_or("?"), "two");
        EXPECT_FALSE(engine::readFile(path("a.plist"), 2)) << "the size limit holds for waiting bytes too";
        EXPECT_TRUE(engine::fileExists(path("a.plist")));
        EXPECT_TRUE(engine::FileUtils::getInstance()->isFileExist(path("b.plist")));
        engine::RefPtr<engine::Dictionary> d(engine::Dictionary::createWithContentsOfFile(path("b.plist")));
        EXPECT_EQ(d->valueForKey("k")->str(), "v");
    }
    // "two" was handed over after the board, so it lands after it.
    EXPECT_TRUE(engine::waitForWrite(second));
    EXPECT_EQ(board->state(), WriteOutcome::State::Written);
    EXPECT_EQ(onDisk("a.plist"), "two");
    EXPECT_FALSE(engine::pendingWriteOf(path("a.plist")));
    EXPECT_EQ(folderNames(), (std::vector<std::string>{"a.plist", "b.plist"}));
}

TEST_F(FileWriter, TheSettingsStoreAndASavedBoardReadWhatWaits) {
    HeldWriter held;
    settings().setStringForKey("Language", "RUSSIAN");
    ASSERT_TRUE(settings().flush());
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
    std::ofstream(path("blocked.plist/inside")) << "x";
    const engine::WriteOutcomePtr refused = engine::writeFileInBackground(path("blocked.plist"), "new");
    EXPECT_FALSE(engine::waitForWrite(refused));
    EXPECT_TRUE(refused->failed());
    EXPECT_EQ(onDisk("blocked.plist/inside"), "x");
    EXPECT_EQ(folderNames(), (std::vector<std::string>{"blocked.plist"})) << "no temporary file is left";
    EXPECT_FALSE(engine::writeFileAtomically(path("blocked.plist"), "new"));
    EXPECT_FALSE(engine::writeFileAtomically(path("no/such/folder/x.plist"), "new"));

    // The store learns it: the flush that waits says so, and a later flush
    // writes again although nothing changed since.
    engine::SettingsStore store(path("blocked.plist"));
    store.setIntegerForKey("Status", 2);
    EXPECT_FALSE(store.flushAndWait());
    ::unlink(path("blocked.plist/inside").c_str());
    ::rmdir(path("blocked.plist").c_str());
    EXPECT_TRUE(store.flushAndWait());
    EXPECT_NE(onDisk("blocked.plist").find("<key>Status</key>"), std::string::npos);
}

TEST_F(FileWriter, LeftoverTemporaryFilesGoWhenTheDataFolderIsOpened) {
    engine::Platform::tearDown();
    const std::vector<std::string> leftovers = {"settings.plist.tmp-Ab3dE9", "begin.plist.tmp-000000"};
    const std::vector<std::string> kept = {"begin.plist", "notes.tmp-abc", "settings.plist.damaged", "x.tmp-abcdefg"};
    for (const auto& name : leftovers) std::ofstream(path(name)) << "half a file";
    for (const auto& name : kept) std::ofstream(path(name)) << "kept";
    engine::Platform::setUp(engine::Platform::Config{testing_support::assetsDir(), dataDir(),
                                                     engine::LanguageType::English, 1});
    EXPECT_EQ(folderNames(), (std::vector<std::string>{"begin.plist", "notes.tmp-abc", "settings.plist.damaged",
                                                       "x.tmp-abcdefg"}));
}

}  // namespace
