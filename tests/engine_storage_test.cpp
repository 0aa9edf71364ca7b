// Settings store, property lists and atomic writes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "engine/collections.h"
#include "engine/file_utils.h"
#include "engine/platform.h"
#include "engine/plist.h"
#include "engine/sprite.h"
#include "tests/game_test.h"

namespace {

using engine::Dictionary;
using engine::RefPtr;
using engine::String;

// Drives the settings store, dictionaries and their property-list files against a data folder.
// Values are set through one object, written out and read back through a second one opened on the
// same path, so what is compared has gone through the file. The failure tests keep the file's
// bytes from a good write, make the next write fail and compare the bytes again. The last two
// tests need no data file: they check the sizes that sprites and the window report in points.
class EngineStorage : public testing_support::GameTest {};

// Stands in for a failing disk: the path is ignored, and true means that the write fails.
bool failEveryWrite(const std::string&) { return true; }

// The fault is shared by the whole program, so it must be cleared even when an ASSERT leaves the
// test early; the destructor sees to that. Do not nest these: the inner one's end would clear the
// fault for the outer one too.
struct WriteFailure {
    WriteFailure() { engine::setWriteFaultForTesting(&failEveryWrite); }
    ~WriteFailure() { engine::setWriteFaultForTesting(nullptr); }
};

TEST_F(EngineStorage, SettingsDefaultsWritesAndFlush) {
    auto& s = settings();
    EXPECT_EQ(s.getIntegerForKey("missing"), 0);
    EXPECT_EQ(s.getStringForKey("missing"), "");
    EXPECT_FALSE(s.getBoolForKey("missing"));
    s.setIntegerForKey("Status", 2);
    s.setStringForKey("Language", "RUS<&>\"SIAN");
    s.setBoolForKey("flag", true);
    EXPECT_EQ(s.getIntegerForKey("Status"), 2);
    // An entry can be read as another type than it was set with: the integer 2 reads as the text
    // "2", and text with no leading number reads as 0.
    EXPECT_EQ(s.getStringForKey("Status"), "2");
    EXPECT_EQ(s.getIntegerForKey("Language"), 0);
    ASSERT_TRUE(s.flush());

    // A second store on the same path has only the file to go by, so this needs the successful
    // flush above. The Language text holds <, &, > and a quote to show that markup characters
    // survive the trip.
    engine::SettingsStore again(dataDir() + "/" + engine::Platform::kSettingsFile);
    EXPECT_EQ(again.getIntegerForKey("Status"), 2);
    EXPECT_EQ(again.getStringForKey("Language"), "RUS<&>\"SIAN");
    EXPECT_TRUE(again.getBoolForKey("flag"));
}

TEST_F(EngineStorage, FailedFlushLeavesTheOldFile) {
    settings().setIntegerForKey("Status", 1);
    ASSERT_TRUE(settings().flush());
    const std::string before = readDataFile(engine::Platform::kSettingsFile);
    // The new value makes a file rewritten in spite of the failure differ from the bytes kept in
    // before.
    settings().setIntegerForKey("Status", 2);
    {
        WriteFailure failure;
        EXPECT_FALSE(settings().flush());
    }
    EXPECT_EQ(readDataFile(engine::Platform::kSettingsFile), before);
    EXPECT_EQ(::access((dataDir() + "/settings.plist.tmp-").c_str(), F_OK), -1);
}

TEST_F(EngineStorage, DictionaryRoundTripKeepsOrderTextAndEscaping) {
    RefPtr<Dictionary> d(Dictionary::create());
    d->setObject(String::create("2"), "count");
    // 123.5 is exact in binary and %f prints six decimals, hence the text "123.500000" below; read
    // as an integer it stops at the point and gives 123.
    d->setObject(String::createWithFormat("%f", 123.5f), "tag7_X");
    d->setObject(String::create("a<b>&\"c'"), "weird & key");
    d->setObject(String::create("3"), "count");  // replaced in place
    const std::string path = dataDir() + "/board.plist";
    ASSERT_TRUE(d->writeToFile(path));
    RefPtr<Dictionary> back(Dictionary::createWithContentsOfFile(path));
    EXPECT_EQ(back->allKeys(), (std::vector<std::string>{"count", "tag7_X", "weird & key"}));
    EXPECT_EQ(back->valueForKey("count")->intValue(), 3);
    EXPECT_EQ(back->valueForKey("tag7_X")->str(), "123.500000");
    EXPECT_FLOAT_EQ(back->valueForKey("tag7_X")->floatValue(), 123.5f);
    EXPECT_EQ(back->valueForKey("tag7_X")->intValue(), 123);
    EXPECT_EQ(back->valueForKey("weird & key")->str(), "a<b>&\"c'");
    // An absent key gives an empty string object, not null, which is why the calls here can be
    // chained without a check.
    EXPECT_EQ(back->valueForKey("nothing")->str(), "");
}

// Keys removed and set again join the end; lookups survive the table
// growing and the removed entries being dropped.
TEST_F(EngineStorage, DictionaryKeepsOrderAcrossRemovalsAndGrowth) {
    RefPtr<Dictionary> d(Dictionary::create());
    for (int i = 0; i < 100; ++i) d->setObject(String::create(std::to_string(i)), "k" + std::to_string(i));
    for (int i = 0; i < 100; ++i) {
        // Keeps the multiples of 3 from 0 to 99, which are 34 entries; with "k1" and "list" added
        // afterwards the count is 36.
        if (i % 3 != 0) d->removeObjectForKey("k" + std::to_string(i));
    }
    d->setObject(String::create("again"), "k1");
    d->setObject(engine::Array::create(), "list");
    EXPECT_EQ(d->count(), 36u);
    const std::vector<std::string> keys = d->allKeys();
    ASSERT_EQ(keys.size(), 36u);
    EXPECT_EQ(keys[0], "k0");
    EXPECT_EQ(keys[33], "k99");
    // "k1" was among the removed keys, so it does not get its old place back: it follows the 34
    // survivors, at index 34.
    EXPECT_EQ(keys[34], "k1");
    EXPECT_EQ(keys[35], "list");
    for (int i = 0; i < 100; ++i) {
        const std::string key = "k" + std::to_string(i);
        const std::string expected = i == 1 ? "again" : i % 3 == 0 ? std::to_string(i) : "";
        EXPECT_EQ(d->valueForKey(key)->str(), expected) << key;
        // Only objectForKey tells an absent key from an empty text, since valueForKey gives "" for
        // both.
        EXPECT_EQ(d->objectForKey(key) != nullptr, i == 1 || i % 3 == 0) << key;
    }
    EXPECT_EQ(d->valueForKey("list")->str(), "") << "not a string";
    EXPECT_NE(d->objectForKey("list"), nullptr);
    d->removeAllObjects();
    EXPECT_EQ(d->count(), 0u);
    EXPECT_EQ(d->objectForKey("k0"), nullptr);
}

TEST_F(EngineStorage, TextValuesReadTheirLeadingNumber) {
    struct Case {
        const char* text;
        int i;
        float f;
    };
    // Leading blanks are skipped and reading stops at the first character that does not fit, so "
    // -7x" gives -7. The integer is cut, not rounded (123.9 gives 123), and held at 2147483647
    // when the text is larger. An exponent counts only for the float: "1e3" is 1 as an integer and
    // 1000 as a float.
    for (Case c : {Case{"42", 42, 42}, Case{"  -7x", -7, -7}, Case{"123.900000", 123, 123.9f}, Case{"abc", 0, 0},
                   Case{"", 0, 0}, Case{"99999999999999", 2147483647, 99999999999999.0f}, Case{"1e3", 1, 1000}}) {
        RefPtr<String> s(String::create(c.text));
        EXPECT_EQ(s->intValue(), c.i) << c.text;
        EXPECT_FLOAT_EQ(s->floatValue(), c.f) << c.text;
    }
}

TEST_F(EngineStorage, DamagedFilesReadAsEmpty) {
    // The tags balance, so it is the 200 levels of nesting that the reader turns down, not the
    // syntax.
    const std::string nested = [] {
        std::string s = "<plist><dict><key>a</key>";
        for (int i = 0; i < 200; ++i) s += "<array>";
        for (int i = 0; i < 200; ++i) s += "</array>";
        return s + "</dict></plist>";
    }();
    const std::string cases[] = {
        "",
        "not xml at all",
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>count</key><string>3</string>",  // truncated
        "<plist><array><string>x</string></array></plist>",                                        // not a dictionary
        "<plist><dict><key>count</key></dict></plist>",                                            // key without value
        nested,
    };
    for (const std::string& content : cases) {
        writeDataFile("bad.plist", content);
        RefPtr<Dictionary> d(Dictionary::createWithContentsOfFile(dataDir() + "/bad.plist"));
        // Reading is all or nothing: the truncated case holds a complete entry for "count" before
        // the cut, and even that is not kept.
        EXPECT_EQ(d->count(), 0u) << content.substr(0, 60);
    }
    // Declared entities are never expanded.
    writeDataFile("entities.plist",
                  "<!DOCTYPE x [<!ENTITY a \"aaaa\"><!ENTITY b \"&a;&a;&a;\">]>"
                  "<plist><dict><key>k</key><string>&b;</string></dict></plist>");
    RefPtr<Dictionary> entities(Dictionary::createWithContentsOfFile(dataDir() + "/entities.plist"));
    // Expanded, b would be twelve letters a; the reference comes back as its own four characters,
    // and the rest of the file still reads.
    EXPECT_EQ(entities->valueForKey("k")->str(), "&b;");

    // A file that does not exist gives an empty dictionary, not null, so the result alone does not
    // tell it from a damaged one.
    RefPtr<Dictionary> missing(Dictionary::createWithContentsOfFile(dataDir() + "/none.plist"));
    EXPECT_EQ(missing->count(), 0u);

    writeDataFile("huge.plist", std::string(engine::plist::kMaxFileBytes + 1, ' '));
    RefPtr<Dictionary> huge(Dictionary::createWithContentsOfFile(dataDir() + "/huge.plist"));
    EXPECT_EQ(huge->count(), 0u);
}

// A key given twice: the later value wins, unless the reader asks that such
// a file be refused, at any depth.
TEST_F(EngineStorage, AKeyGivenTwiceFailsOnlyAReadThatRefusesIt) {
    using engine::plist::RepeatedKeys;
    const struct {
        const char* name;
        std::string dict;
        bool repeated;
        const char* a;  // as the later value wins
    } cases[] = {
        {"distinct keys", "<key>a</key><string>1</string><key>b</key><string>2</string>", false, "1"},
        {"a key twice", "<key>a</key><string>1</string><key>b</key><string>x</string><key>a</key><string>2</string>",
         true, "2"},
        {"a key twice in an inner dictionary",
         "<key>a</key><string>3</string><key>b</key><dict><key>c</key><string>1</string>"
         "<key>c</key><string>1</string></dict>",
         true, "3"},
    };
    for (const auto& c : cases) {
        const std::string text = "<plist><dict>" + c.dict + "</dict></plist>";
        RefPtr<Dictionary> lastWins(Dictionary::create());
        // Without a RepeatedKeys argument a repeated key is accepted. The count is 2 in each case
        // because only a and b stand at the top level; the repeated c lies inside b.
        EXPECT_TRUE(engine::plist::readDictionaryText(text, *lastWins)) << c.name;
        EXPECT_EQ(lastWins->valueForKey("a")->str(), c.a) << c.name;
        EXPECT_EQ(lastWins->count(), 2u) << c.name;

        writeDataFile("twice.plist", text);
        RefPtr<Dictionary> refused(Dictionary::create());
        EXPECT_EQ(engine::plist::readDictionaryFile(dataDir() + "/twice.plist", *refused, RepeatedKeys::Refuse),
                  !c.repeated)
            << c.name;
        // A refused read leaves nothing behind, not even the entries that came before the repeated
        // key.
        EXPECT_EQ(refused->count(), c.repeated ? 0u : 2u) << c.name;
    }
}

TEST_F(EngineStorage, FailedDictionaryWriteReportsAndKeepsTheOldFile) {
    RefPtr<Dictionary> d(Dictionary::create());
    d->setObject(String::create("1"), "count");
    const std::string path = dataDir() + "/begin.plist";
    ASSERT_TRUE(d->writeToFile(path));
    const std::string before = readDataFile("begin.plist");
    d->setObject(String::create("2"), "count");
    {
        WriteFailure failure;
        EXPECT_FALSE(d->writeToFile(path));
    }
    EXPECT_EQ(readDataFile("begin.plist"), before);
    // The fault is cleared by now; this write fails because the folder is absent, and writing does
    // not create it.
    EXPECT_FALSE(d->writeToFile(dataDir() + "/no/such/folder/x.plist"));
}

TEST_F(EngineStorage, SheetFramesAreSizedInPoints) {
    auto* cache = engine::SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache->isSheetLoaded("block.plist"));
    engine::SpriteFrame* f = cache->getSpriteFrameByName("blok_blue.png");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->getOriginalSize(), engine::Size(22, 22)) << "44 pixels at scale 2";
    // Removing the sheet takes its frames out of the cache. The test holds no reference to f, so f
    // must not be used from here on.
    cache->removeSpriteFramesFromFile("block.plist");
    EXPECT_EQ(cache->getSpriteFrameByName("blok_blue.png"), nullptr);
    EXPECT_EQ(engine::Sprite::createWithSpriteFrameName("blok_blue.png"), nullptr);

    engine::Sprite* grid = engine::Sprite::create("setka.png");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->getFileName(), "setka.png");
    EXPECT_EQ(engine::Sprite::create("no-such-picture.png"), nullptr);
    engine::Sprite* jpeg = engine::Sprite::create("bg_menu.jpg");
    ASSERT_NE(jpeg, nullptr);
    EXPECT_EQ(jpeg->getContentSize(), engine::Size(320, 480));
}

TEST_F(EngineStorage, FixedWidthWindow) {
    struct Case {
        float w, h, winH;
    };
    for (Case c : {Case{640, 960, 480}, Case{1080, 1920, 569}, Case{1536, 2048, 427}, Case{768, 1024, 427},
                   Case{320, 480, 480}, Case{720, 1280, 569}}) {
        engine::RefPtr<engine::GLView> v(engine::GLView::createWithFrameSize("v", engine::Size(c.w, c.h)));
        v->setDesignResolutionSize(320, 480, engine::ResolutionPolicy::FixedWidth);
        // The width is always 320 and the height follows the frame's shape, as a whole number:
        // 1920 * 320 / 1080 is 568.9, giving 569. The design height of 480 is no lower limit, as
        // 1536x2048 gives 427.
        EXPECT_EQ(v->getWindowSize(), engine::Size(320, c.winH)) << c.w << "x" << c.h;
    }
}

}  // namespace
