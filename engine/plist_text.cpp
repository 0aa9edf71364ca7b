/*
 * Builds property-list XML by appending to one string, with no tree in between. TextWriter writes
 * the header when constructed and then tracks just the nesting depth, so callers must pair open
 * with close and call finish last. StringDictionaryWriter shares its string with a TextWriter that
 * writes the header and root tags, while it lays out the entries itself. Its short path and the
 * escaping path consult the same character table, so they agree on which bytes need work.
 */
#include "engine/plist_text.h"

#include <cstring>

namespace engine::plist {

namespace {

// The characters written as entities or character references: "&", "<",
// ">" and the control characters but tab and line feed.
struct SpecialCharacters {
    bool is[256] = {};
    constexpr SpecialCharacters() {
        // Carriage return is marked because XML readers turn a raw one into a line feed.
        for (int c = 0; c < 32; ++c) is[c] = c != '\t' && c != '\n';
        for (const unsigned char c : {'&', '<', '>'}) is[c] = true;
    }
};
constexpr SpecialCharacters kSpecial;

// The parameter is unsigned so that bytes of 128 and up, as in UTF-8, stay inside the table
// instead of giving a negative index.
bool isSpecial(unsigned char c) { return kSpecial.is[c]; }

}  // namespace

std::string reservedText(std::size_t entries) {
    std::string text;
    // Ample for a saved board (about 120 bytes an entry): one allocation.
    text.reserve(256 + entries * 128);
    return text;
}

TextWriter::TextWriter(std::string& out, bool withDoctype) : out_(out) {
    out_ += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    if (withDoctype) {
        out_ +=
            "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
            "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n";
    }
    out_ += "<plist version=\"1.0\">\n";
}

void TextWriter::indent() {
    static constexpr std::string_view kSpaces = "                                                                ";
    std::size_t n = static_cast<std::size_t>(depth_) * 4;
    for (; n > kSpaces.size(); n -= kSpaces.size()) out_ += kSpaces;
    out_ += kSpaces.substr(0, n);
}

void TextWriter::open(const char* name) {
    indent();
    out_ += '<';
    out_ += name;
    out_ += ">\n";
    ++depth_;
}

void TextWriter::close(const char* name) {
    // Lowered before indenting, so the closing tag lines up with its opening tag.
    --depth_;
    indent();
    out_ += "</";
    out_ += name;
    out_ += ">\n";
}

void TextWriter::text(const char* name, std::string_view text) {
    const std::string_view tag(name);
    indent();
    out_ += '<';
    out_ += tag;
    out_ += '>';
    appendEscaped(out_, text);
    out_ += "</";
    out_ += tag;
    out_ += ">\n";
}

void TextWriter::empty(const char* name) {
    indent();
    out_ += '<';
    out_ += name;
    out_ += " />\n";
}

void TextWriter::finish() { out_ += "</plist>\n"; }

void appendEscaped(std::string& out, std::string_view text) {
    // Plain runs are copied whole; most texts are short numbers and names.
    std::size_t plain = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (!isSpecial(c)) continue;
        // For "a&b" this appends "a" at i = 1; `plain` then moves to 2, and the append after the
        // loop adds "b".
        out.append(text.substr(plain, i - plain));
        plain = i + 1;
        switch (c) {
            // Leaves before the final append, so whatever follows the NUL is dropped.
            case '\0': return;
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            default:
                // Control characters below 32 land here, so two digits are enough: 13 becomes
                // "&#13;" and 1 becomes "&#01;".
                out += "&#";
                out += static_cast<char>('0' + c / 10);
                out += static_cast<char>('0' + c % 10);
                out += ';';
        }
    }
    out.append(text.substr(plain));
}

// text_ is declared before out_, so it exists by the time the TextWriter appends the header to it.
StringDictionaryWriter::StringDictionaryWriter(std::size_t expectedEntries)
    : text_(reservedText(expectedEntries)), out_(text_, true) {}

namespace {

bool needsEscape(std::string_view text) {
    for (const char c : text) {
        if (isSpecial(static_cast<unsigned char>(c))) return true;
    }
    return false;
}

char* put(char* at, std::string_view part) {
    std::memcpy(at, part.data(), part.size());
    return at + part.size();
}

}  // namespace

void StringDictionaryWriter::add(std::string_view key, std::string_view value) {
    // The entries of the root dictionary, two levels in, as text() lays
    // them out; a saved board writes some 1,500 of them in one frame, so a
    // short plain entry is laid out in place and appended at once.
    static constexpr std::string_view kKey = "        <key>";
    static constexpr std::string_view kKeyToValue = "</key>\n        <string>";
    static constexpr std::string_view kEnd = "</string>\n";
    static constexpr std::size_t kShortTexts = 96;
    // Opened at the first entry, so that finish can write a single empty element when there were
    // none.
    if (entries_++ == 0) out_.open("dict");
    // The limit is on both lengths together, which is the room `line` has beyond its fixed pieces,
    // so put stays inside it.
    if (key.size() + value.size() <= kShortTexts && !needsEscape(key) && !needsEscape(value)) {
        char line[kKey.size() + kKeyToValue.size() + kEnd.size() + kShortTexts];
        char* end = put(put(put(put(put(line, kKey), key), kKeyToValue), value), kEnd);
        text_.append(line, static_cast<std::size_t>(end - line));
        return;
    }
    text_ += kKey;
    appendEscaped(text_, key);
    text_ += kKeyToValue;
    appendEscaped(text_, value);
    text_ += kEnd;
}

std::string StringDictionaryWriter::finish() {
    if (entries_ == 0) {
        out_.empty("dict");
    } else {
        out_.close("dict");
    }
    out_.finish();
    // The move spares a copy of the member; the writer must not be used afterwards.
    return std::move(text_);
}

}  // namespace engine::plist
