#include "saver/logic/escape_controls.h"

#include <cstdio>

namespace {

// The length of the well-formed UTF-8 sequence that starts at text[at],
// with its code point; 0 when the bytes there are not one. Well-formed as
// Unicode's table of them says: no overlong form, no surrogate, nothing
// beyond U+10FFFF, no sequence cut short.
std::size_t DecodeUtf8(const std::string& text, std::size_t at, char32_t& code)
{
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;   // overlong below
        if (lead == 0xED) high = 0x9F;  // the surrogates above
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
        if (lead == 0xF0) low = 0x90;   // overlong below
        if (lead == 0xF4) high = 0x8F;  // beyond U+10FFFF above
    } else {
        return 0;
    }
    if (text.size() - at < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char byte = static_cast<unsigned char>(text[at + i]);
        if (byte < (i == 1 ? low : 0x80) || byte > (i == 1 ? high : 0xBF)) return 0;
        code = (code << 6) | (byte & 0x3F);
    }
    return length;
}

// Code points beyond ASCII that steer a terminal (C1) or the order and
// lines in which text is shown.
bool IsControl(char32_t code)
{
    return (code >= 0x80 && code <= 0x9F) || (code >= 0x202A && code <= 0x202E) ||
           (code >= 0x2066 && code <= 0x2069) || code == 0x2028 || code == 0x2029;
}

void AppendEscape(std::string& line, const char* format, unsigned value)
{
    char escape[8];
    std::snprintf(escape, sizeof escape, format, value);
    line += escape;
}

}  // namespace

std::string EscapeControls(const std::string& text)
{
    std::string line;
    for (std::size_t at = 0; at < text.size();) {
        const char c = text[at];
        const unsigned char byte = static_cast<unsigned char>(c);
        char32_t code = 0;
        const std::size_t length = byte < 0x80 ? 1 : DecodeUtf8(text, at, code);
        if (c == '\\') {
            line += "\\\\";
        } else if (c == '\n') {
            line += "\\n";
        } else if (c == '\t') {
            line += "\\t";
        } else if (byte < 0x20 || byte == 0x7F || length == 0) {
            AppendEscape(line, "\\x%02x", byte);
        } else if (length > 1 && IsControl(code)) {
            AppendEscape(line, "\\u%04x", static_cast<unsigned>(code));
        } else {
            line.append(text, at, length);
        }
        at += length == 0 ? 1 : length;
    }
    return line;
}
