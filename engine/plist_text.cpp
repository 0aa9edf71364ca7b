#include "engine/plist_text.h"

namespace engine::plist {

TextWriter::TextWriter(std::string& out, bool withDoctype) : out_(out) {
    out_ += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    if (withDoctype) {
        out_ +=
            "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
            "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n";
    }
    out_ += "<plist version=\"1.0\">\n";
}

void TextWriter::indent() { out_.append(static_cast<std::size_t>(depth_) * 4, ' '); }

void TextWriter::open(const char* name) {
    indent();
    out_ += '<';
    out_ += name;
    out_ += ">\n";
    ++depth_;
}

void TextWriter::close(const char* name) {
    --depth_;
    indent();
    out_ += "</";
    out_ += name;
    out_ += ">\n";
}

void TextWriter::text(const char* name, const std::string& text) {
    indent();
    out_ += '<';
    out_ += name;
    out_ += '>';
    appendEscaped(out_, text);
    out_ += "</";
    out_ += name;
    out_ += ">\n";
}

void TextWriter::empty(const char* name) {
    indent();
    out_ += '<';
    out_ += name;
    out_ += " />\n";
}

void TextWriter::finish() { out_ += "</plist>\n"; }

void appendEscaped(std::string& out, const std::string& text) {
    // Plain runs are copied whole; most texts are short numbers and names.
    std::size_t plain = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 32 ? (c != '&' && c != '<' && c != '>') : (c == '\t' || c == '\n')) continue;
        out.append(text, plain, i - plain);
        plain = i + 1;
        switch (c) {
            case '\0': return;
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            default:
                out += "&#";
                out += static_cast<char>('0' + c / 10);
                out += static_cast<char>('0' + c % 10);
                out += ';';
        }
    }
    out.append(text, plain, std::string::npos);
}

}  // namespace engine::plist
