// The text of property-list and settings files: strings come back exactly,
// the files are laid out byte for byte as they always were, a damaged
// settings file is kept aside and a file too large to read is never written.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/collections.h"
#include "engine/file_writer.h"
#include "engine/platform.h"
#include "engine/plist.h"
#include "engine/plist_text.h"
#include "engine/settings_store.h"
#include "tests/game_test.h"

namespace {

using engine::Dictionary;
using engine::RefPtr;
using engine::String;

class TextFiles : public testing_support::GameTest {
protected:
    std::string settingsPath() const { return dataDir() + "/" + engine::Platform::kSettingsFile; }
    // Opens the data folder again, as the next start of the program does.
    void restart() {
        engine::Platform::tearDown();
        engine::Platform::setUp(engine::Platform::Config{testing_support::assetsDir(), dataDir(),
                                                         engine::LanguageType::English, 1});
    }
};

std::string fixture(const std::string& name) {
    std::ifstream in(std::string(DRAVOMEL_SOURCE_DIR) + "/tests/data/" + name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Texts that a careless writer or reader changes. The fixtures hold them as
// the earlier writer wrote them (all but the carriage return, which it could
// not keep).
const char* const kOddTexts[] = {
    "", " ", "   ", "  lead", "trail  ", "a<b>&\"c'", "tab\there", "line\nfeed", "\x01\x08\x0b\x1f",
    "caf\xc3\xa9", "\x7f", "\xff\xfe", "]]>", "&amp;", "x",
};

TEST_F(TextFiles, StringsComeBackExactly) {
    std::vector<std::string> texts(std::begin(kOddTexts), std::end(kOddTexts));
    for (const char* more : {"\r", "a\r\nb\r", " \r\n\t ", "\n"}) texts.emplace_back(more);
    for (const std::string& text : texts) {
        SCOPED_TRACE(testing::PrintToString(text));
        RefPtr<Dictionary> d(Dictionary::create());
        d->setObject(String::create(text), "value");
        d->setObject(String::create("v"), text + "key");
        ASSERT_TRUE(d->writeToFile(dataDir() + "/odd.plist"));
        RefPtr<Dictionary> back(Dictionary::createWithContentsOfFile(dataDir() + "/odd.plist"));
        EXPECT_EQ(back->valueForKey("value")->str(), text);
        EXPECT_EQ(back->valueForKey(text + "key")->str(), "v");

        settings().setStringForKey("value", text);
        settings().setStringForKey(text + "key", "v");
        ASSERT_TRUE(settings().flushAndWait());
        engine::SettingsStore again(settingsPath());
        EXPECT_EQ(again.getStringForKey("value"), text);
        EXPECT_EQ(again.getStringForKey(text + "key"), "v");
    }
}

TEST_F(TextFiles, FilesAreLaidOutAsTheEarlierWriterLaidThemOut) {
    RefPtr<Dictionary> d(Dictionary::create());
    int i = 0;
    for (const char* text : kOddTexts) {
        d->setObject(String::create(text), "k" + std::to_string(i++));
        d->setObject(String::create("v"), std::string(text) + "#key");
    }
    RefPtr<Dictionary> inner(Dictionary::create());
    inner->setObject(String::create("1"), "a");
    RefPtr<engine::Array> array(engine::Array::create());
    array->addObject(String::create("s"));
    array->addObject(inner.get());
    array->addObject(engine::Array::create());
    d->setObject(Dictionary::create(), "emptydict");
    d->setObject(array.get(), "array");
    d->setObject(engine::Array::create(), "emptyarray");
    EXPECT_EQ(engine::plist::writeDictionaryText(*d), fixture("plist_of_odd_strings.plist"));

    i = 0;
    for (const char* text : kOddTexts) {
        settings().setStringForKey("s" + std::to_string(i++), text);
        settings().setStringForKey(std::string(text) + "#key", "v");
    }
    settings().setIntegerForKey("int", -42);
    settings().setBoolForKey("yes", true);
    settings().setBoolForKey("no", false);
    ASSERT_TRUE(settings().flush());
    EXPECT_EQ(readDataFile(engine::Platform::kSettingsFile), fixture("settings_of_odd_strings.plist"));
}

// The save writes its entries straight into text; that text must be the
// dictionary writer's, escaping and all (long texts take another path).
TEST_F(TextFiles, TheEntryWriterWritesWhatTheDictionaryWriterWrites) {
    RefPtr<Dictionary> d(Dictionary::create());
    engine::plist::StringDictionaryWriter direct(0);
    int i = 0;
    std::vector<std::string> texts(std::begin(kOddTexts), std::end(kOddTexts));
    texts.push_back(std::string(200, 'x'));
    texts.push_back(std::string(150, 'y') + "<&>");
    for (const std::string& text : texts) {
        const std::string key = "k" + std::to_string(i++);
        d->setObject(String::create(text), key);
        direct.add(key, text);
        d->setObject(String::create("v"), text + "#key");
        direct.add(text + "#key", "v");
    }
    EXPECT_EQ(direct.finish(), engine::plist::writeDictionaryText(*d));
    EXPECT_EQ(engine::plist::StringDictionaryWriter(0).finish(), engine::plist::writeDictionaryText(*Dictionary::create()));
}

// Short plain entries are laid out in a fixed buffer; those that just fit
// and those that just miss must both come out as the dictionary writer
// writes them (under AddressSanitizer, a byte too many is caught).
TEST_F(TextFiles, EntriesAtTheEdgeOfTheShortEntryBufferWriteWhatTheDictionaryWriterWrites) {
    for (std::size_t total = 94; total <= 99; ++total) {
        for (const std::size_t keyLength : {std::size_t{1}, total / 2, total - 1, total}) {
            SCOPED_TRACE(::testing::Message() << "key " << keyLength << " + value " << total - keyLength);
            const std::string key(keyLength, 'k');
            const std::string value(total - keyLength, 'v');
            RefPtr<Dictionary> d(Dictionary::create());
            engine::plist::StringDictionaryWriter direct(0);
            // Before and after it, entries of the fast path.
            for (const auto& [k, v] : {std::pair<std::string, std::string>{"a", "1"}, {key, value}, {"z", "2"}}) {
                d->setObject(String::create(v), k);
                direct.add(k, v);
            }
            const std::string text = direct.finish();
            EXPECT_EQ(text, engine::plist::writeDictionaryText(*d));
            RefPtr<Dictionary> back(Dictionary::create());
            ASSERT_TRUE(engine::plist::readDictionaryText(text, *back));
            EXPECT_EQ(back->count(), 3u);
            EXPECT_EQ(back->valueForKey(key)->str(), value);
        }
    }
}

// XML can hold no NUL: every writer ends the text at the first one, key or
// value, short entry or long, writing what it writes for the text before
// the NUL, and the file reads back as that text.
TEST_F(TextFiles, ANulEndsAStringInEveryWriter) {
    using namespace std::string_literals;
    struct Case {
        std::string key, value;
        std::string keyBack, valueBack;
    };
    const Case cases[] = {
        {"middle", "ab\0cd"s, "middle", "ab"},
        {"first", "\0cd"s, "first", ""},
        {"last", "ab\0"s, "last", "ab"},
        {"k\0ey"s, "v", "k", "v"},
        {"escaped", "<&>\0<&>"s, "escaped", "<&>"},
        {"long", std::string(120, 'y') + "\0tail"s, "long", std::string(120, 'y')},
        {"long\0"s + std::string(120, 'z'), "w", "long", "w"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.key));
        RefPtr<Dictionary> d(Dictionary::create());
        d->setObject(String::create(c.value), c.key);
        engine::plist::StringDictionaryWriter direct(0);
        direct.add(c.key, c.value);
        const std::string text = direct.finish();
        EXPECT_EQ(text, engine::plist::writeDictionaryText(*d));
        RefPtr<Dictionary> cut(Dictionary::create());
        cut->setObject(String::create(c.valueBack), c.keyBack);
        EXPECT_EQ(text, engine::plist::writeDictionaryText(*cut));
        RefPtr<Dictionary> back(Dictionary::create());
        ASSERT_TRUE(engine::plist::readDictionaryText(text, *back));
        ASSERT_EQ(back->count(), 1u);
        ASSERT_NE(back->valueForKey(c.keyBack), nullptr);
        EXPECT_EQ(back->valueForKey(c.keyBack)->str(), c.valueBack);

        setUpPlatform();
        engine::SettingsStore cutSettings(dataDir() + "/cut.plist");
        cutSettings.setStringForKey(c.keyBack, c.valueBack);
        ASSERT_TRUE(cutSettings.flushAndWait());
        settings().setStringForKey(c.key, c.value);
        ASSERT_TRUE(settings().flushAndWait());
        EXPECT_EQ(readDataFile(engine::Platform::kSettingsFile), readDataFile("cut.plist"));
        engine::SettingsStore again(settingsPath());
        EXPECT_EQ(again.entries().size(), 1u);
        EXPECT_EQ(again.getStringForKey(c.keyBack, "(missing)"), c.valueBack);
    }
}

// A file edited by hand on another system may hold raw carriage returns,
// inside a string as between the lines: the reader keeps them as they stand.
TEST_F(TextFiles, ARawCarriageReturnLineFeedInAStringReadsBackUnchanged) {
    const std::string file =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<plist version=\"1.0\">\r\n<dict>\r\n"
        "    <key>two\r\nlines</key>\r\n    <string>line\r\nnext\r\n</string>\r\n"
        "    <key>lone</key>\r\n    <string>\r</string>\r\n"
        "    <key>both</key>\r\n    <string>\r\n</string>\r\n"
        "</dict>\r\n</plist>\r\n";
    const std::pair<std::string, std::string> expected[] = {
        {"two\r\nlines", "line\r\nnext\r\n"}, {"lone", "\r"}, {"both", "\r\n"}};

    writeDataFile("hand.plist", file);
    RefPtr<Dictionary> back(Dictionary::createWithContentsOfFile(dataDir() + "/hand.plist"));
    EXPECT_EQ(back->count(), 3u);
    for (const auto& [key, value] : expected) {
        ASSERT_NE(back->valueForKey(key), nullptr) << testing::PrintToString(key);
        EXPECT_EQ(back->valueForKey(key)->str(), value) << testing::PrintToString(key);
    }

    writeDataFile(engine::Platform::kSettingsFile, file);
    restart();
    EXPECT_EQ(settings().entries().size(), 3u);
    for (const auto& [key, value] : expected) {
        EXPECT_EQ(settings().getStringForKey(key, "(missing)"), value) << testing::PrintToString(key);
    }
}

TEST_F(TextFiles, ADamagedSettingsFileIsKeptAsideAndLogged) {
    const std::string good = fixture("settings_after_play.plist");
    struct Case {
        const char* name;
        std::string content;
    };
    const Case cases[] = {
        {"one byte damaged", [&] {
             std::string s = good;
             s[s.find("</dict>") + 1] = '?';
             return s;
         }()},
        {"cut short", good.substr(0, good.size() / 2)},
        {"empty", ""},
        {"not a property list", "<html><body/></html>"},
        {"larger than the reader takes", std::string(engine::plist::kMaxFileBytes + 1, ' ')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setUpPlatform();
        writeDataFile(engine::Platform::kSettingsFile, c.content);
        restart();
        EXPECT_TRUE(settings().entries().empty());
        EXPECT_EQ(readDataFile("settings.plist.damaged"), c.content);
        const std::vector<std::string> calls = takeCalls();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0], "log D/settings: cannot read " + settingsPath() + ": kept as " + settingsPath() +
                                ".damaged, starting with empty settings");
        // The start-up's first flush writes a new file beside the copy.
        settings().setIntegerForKey("Reklam", 0);
        ASSERT_TRUE(settings().flush());
        restart();
        EXPECT_EQ(settings().getIntegerForKey("Reklam"), 0);
        EXPECT_TRUE(settings().hasKey("Reklam"));
        EXPECT_EQ(readDataFile("settings.plist.damaged"), c.content);
        EXPECT_TRUE(takeCalls().empty());
    }
}

// Each damage holds what the player had then: a later one never replaces
// an earlier copy while there is a free name for it.
TEST_F(TextFiles, ALaterDamageIsKeptBesideTheEarlierCopy) {
    std::vector<std::string> names{"settings.plist.damaged"};
    for (int copy = 2; copy <= engine::SettingsStore::kDamagedCopies; ++copy) {
        names.push_back("settings.plist.damaged-" + std::to_string(copy));
    }
    for (std::size_t i = 0; i < names.size() + 1; ++i) {
        writeDataFile(engine::Platform::kSettingsFile, "damage " + std::to_string(i));
        restart();
    }
    for (std::size_t i = 0; i + 1 < names.size(); ++i) EXPECT_EQ(readDataFile(names[i]), "damage " + std::to_string(i));
    EXPECT_EQ(readDataFile(names.back()), "damage " + std::to_string(names.size())) << "the last name takes the newest";
}

TEST_F(TextFiles, AFlushLargerThanTheReaderTakesKeepsTheOldFile) {
    settings().setIntegerForKey("Status", 1);
    ASSERT_TRUE(settings().flush());
    const std::string before = readDataFile(engine::Platform::kSettingsFile);
    settings().setStringForKey("huge", std::string(engine::plist::kMaxFileBytes - 100, 'x'));
    EXPECT_FALSE(settings().flush());
    EXPECT_FALSE(settings().flushAndWait());
    EXPECT_EQ(readDataFile(engine::Platform::kSettingsFile), before);
    // Once it fits again, the next flush writes it.
    settings().setStringForKey("huge", "small");
    EXPECT_TRUE(settings().flushAndWait());
    restart();
    EXPECT_EQ(settings().getStringForKey("huge"), "small");
}

}  // namespace
