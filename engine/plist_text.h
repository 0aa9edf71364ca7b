#pragma once

#include <string>
#include <string_view>

namespace engine::plist {

// Writes property-list XML text straight into a string, laid out as the
// engine's files have always been: the XML declaration, an optional
// DOCTYPE, a "plist" root and four spaces of indent a level.
//
// Text is escaped so that it reads back exactly: "&", "<" and ">" as
// entities, and control characters (carriage return included, tab and line
// feed excepted) as character references; a NUL ends the text, as XML can
// hold none.
class TextWriter {
public:
    TextWriter(std::string& out, bool withDoctype);
    // An element holding other elements.
    void open(const char* name);
    void close(const char* name);
    // An element holding text, on one line.
    void text(const char* name, std::string_view text);
    // An element holding nothing.
    void empty(const char* name);
    // Closes the root.
    void finish();

private:
    void indent();

    std::string& out_;
    int depth_ = 1;
};

void appendEscaped(std::string& out, std::string_view text);
// An empty string with room for the text of `entries` entries.
std::string reservedText(std::size_t entries);

// A root dictionary of strings written entry by entry: the same text as the
// dictionary writer gives for a Dictionary holding these entries in this
// order, without building one. For a caller that has its entries at hand;
// it gives every key once (a key given twice is written twice).
class StringDictionaryWriter {
public:
    explicit StringDictionaryWriter(std::size_t expectedEntries);
    StringDictionaryWriter(const StringDictionaryWriter&) = delete;
    StringDictionaryWriter& operator=(const StringDictionaryWriter&) = delete;
    void add(std::string_view key, std::string_view value);
    // The whole text; the writer is done.
    std::string finish();

private:
    std::string text_;
    TextWriter out_;
    std::size_t entries_ = 0;
};

}  // namespace engine::plist
