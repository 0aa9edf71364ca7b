#pragma once

#include <string>

#include "engine/node.h"

namespace engine {

enum class TextHAlignment { Left, Center, Right };

// A line of text in a TrueType font file or a system font. Nothing is
// rasterised: the content size is an estimate from the text and font size.
class Label : public Node {
public:
    // Nothing when the font file is not found.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize);
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize);
    // Whether createWithTTF would find the font; a missing one is recorded
    // as the creator records it.
    static bool canCreateWithTTF(const std::string& fontFile);
    bool init() override;
    const char* typeName() const override { return "Label"; }

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setTextColor(const Color4B& color) { setColor(Color3B(color.r, color.g, color.b)); }
    void setAlignment(TextHAlignment a) { alignment_ = a; }
    TextHAlignment getAlignment() const { return alignment_; }
    const std::string& getFontName() const { return font_; }
    float getFontSize() const { return fontSize_; }
    bool isSystemFont() const { return systemFont_; }
    void describe(std::vector<std::string>& attributes) const override;

private:
    void updateSize();
    std::string text_;
    std::string font_;
    float fontSize_ = 0;
    bool systemFont_ = false;
    TextHAlignment alignment_ = TextHAlignment::Center;
};

}  // namespace engine
