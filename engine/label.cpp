/*
 * Builds text nodes whose size is estimated from the character count and font size. Both creators
 * store the font data before handing the text to setString, since the size is computed there from
 * the font size already set.
 */
#include "engine/label.h"

#include "engine/file_utils.h"
#include "engine/missing_resources.h"

namespace engine {

bool Label::init() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool Label::canCreateWithTTF(const std::string& fontFile) {
    if (!FileUtils::getInstance()->fullPathForFilename(fontFile).empty()) return true;
    recordMissingResource(MissingResource::Kind::Font, fontFile);
    return false;
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize) {
    if (!canCreateWithTTF(fontFile)) return nullptr;
    return createWith<Label>([&](Label* l) {
        l->init();
        l->font_ = fontFile;
        l->fontSize_ = fontSize;
        l->setString(text);
        return true;
    });
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize) {
    return createWith<Label>([&](Label* l) {
        l->init();
        l->font_ = fontName;
        l->fontSize_ = fontSize;
        l->systemFont_ = true;
        l->setString(text);
        return true;
    });
}

void Label::setString(const std::string& text) {
    text_ = text;
    updateSize();
}

// Continuation bytes (10xxxxxx) are not counted, so "né!" at size 20 is 3 glyphs in 4 bytes: 36
// wide, 24 high. Empty text gets size zero; a newline counts as a glyph and adds no height.
void Label::updateSize() {
    std::size_t glyphs = 0;
    for (unsigned char c : text_) {
        if ((c & 0xC0) != 0x80) ++glyphs;  // count UTF-8 sequences, not bytes
    }
    setContentSize(Size(static_cast<float>(glyphs) * fontSize_ * 0.6f, text_.empty() ? 0.0f : fontSize_ * 1.2f));
}

// Escapes quotes, backslashes and newlines, so the value stays on one line and ends at its first
// unescaped quote.
void Label::describe(std::vector<std::string>& attributes) const {
    std::string escaped;
    for (char c : text_) {
        if (c == '"' || c == '\\') escaped += '\\';
        if (c == '\n') {
            escaped += "\\n";
            continue;
        }
        escaped += c;
    }
    attributes.push_back("text=\"" + escaped + "\"");
}

}  // namespace engine
