#pragma once

#include <string>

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
    void text(const char* name, const std::string& text);
    // An element holding nothing.
    void empty(const char* name);
    // Closes the root.
    void finish();

private:
    void indent();

    std::string& out_;
    int depth_ = 1;
};

void appendEscaped(std::string& out, const std::string& text);

}  // namespace engine::plist
