#include "saver/logic/profile_text.h"

#include <cstdint>
#include <strings.h>

namespace {

// The UTF-16 code unit at the byte offset.
char32_t UnitAt(const std::string& bytes, std::size_t at, bool littleEndian)
{
    const unsigned char first = static_cast<unsigned char>(bytes[at]);
    const unsigned char second = static_cast<unsigned char>(bytes[at + 1]);
    return littleEndian ? first | second << 8 : first << 8 | second;
}

void AppendUtf8(std::string& text, char32_t c)
{
    if (c < 0x80) {
        text += static_cast<char>(c);
        return;
    }
    if (c < 0x800) {
        text += static_cast<char>(0xC0 | c >> 6);
    } else if (c < 0x10000) {
        text += static_cast<char>(0xE0 | c >> 12);
        text += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | c >> 18);
        text += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        text += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    }
    text += static_cast<char>(0x80 | (c & 0x3F));
}

// The file's bytes as the profile functions take them: a file that begins
// with a UTF-16 byte-order mark, little- or big-endian, is UTF-16 and comes
// out as UTF-8; a UTF-8 mark, as an editor may put first, is dropped; any
// other file is read byte for byte. Without a mark, UTF-16 is not guessed at;
// a last byte without its pair is no character.
std::string ProfileText(const std::string& bytes)
{
    if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) return bytes.substr(3);
    const bool littleEndian = bytes.rfind("\xFF\xFE", 0) == 0;
    if (!littleEndian && bytes.rfind("\xFE\xFF", 0) != 0) return bytes;
    std::string text;
    for (std::size_t at = 2; at + 1 < bytes.size(); at += 2) {
        char32_t c = UnitAt(bytes, at, littleEndian);
        if (c >= 0xD800 && c <= 0xDFFF) {
            const char32_t low = at + 3 < bytes.size() ? UnitAt(bytes, at + 2, littleEndian) : 0;
            if (c <= 0xDBFF && low >= 0xDC00 && low <= 0xDFFF) {
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                at += 2;
            } else {
                c = 0xFFFD;  // half a pair
            }
        }
        AppendUtf8(text, c);
    }
    return text;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string Trim(const std::string& text)
{
    std::size_t begin = 0, end = text.size();
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

bool SameName(const std::string& a, const char* b)
{
    return strcasecmp(a.c_str(), b) == 0;
}

// Where a key stands in a text: its line, found as the reader finds it,
// and where a line added to its section would go.
struct KeyPlace {
    bool sectionFound = false;
    std::size_t sectionEnd = 0;  // just after the section's last line with text, or its "[name]" line
    bool keyFound = false;
    std::size_t keyBegin = 0;  // the key's line, without its blanks around
    std::size_t keyEnd = 0;
    std::string value;  // what follows its '=', trimmed; empty when it has none
};

// The first section of that name and the first such key in it. A
// section's line is "[name]", anything after the bracket ignored; a line
// with no '=' is a key with no value.
KeyPlace LocateKey(const std::string& text, const char* section, const char* key)
{
    KeyPlace place;
    bool inSection = false;
    bool seen = false;  // the section came and went
    std::size_t begin = 0;
    while (begin < text.size()) {
        const std::size_t newline = text.find('\n', begin);
        const std::size_t end = newline == std::string::npos ? text.size() : newline;
        const std::size_t next = newline == std::string::npos ? text.size() : newline + 1;
        std::size_t first = begin, last = end;
        while (first < last && IsBlank(text[first])) ++first;
        while (last > first && IsBlank(text[last - 1])) --last;
        const std::string line = text.substr(first, last - first);
        begin = next;
        const std::size_t close = line.find(']');
        if (!line.empty() && line.front() == '[' && close != std::string::npos) {
            if (inSection) seen = true;
            inSection = !seen && SameName(Trim(line.substr(1, close - 1)), section);
            if (inSection) place.sectionFound = true, place.sectionEnd = next;
            continue;
        }
        if (!inSection || line.empty()) continue;
        place.sectionEnd = next;
        const std::size_t equals = line.find('=');
        if (place.keyFound || !SameName(Trim(line.substr(0, equals)), key)) continue;
        place.keyFound = true;
        place.keyBegin = first;
        place.keyEnd = last;
        place.value = equals == std::string::npos ? std::string() : Trim(line.substr(equals + 1));
    }
    return place;
}

std::string Unquote(const std::string& value)
{
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

int DigitValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    return 99;
}

// The text as a 32-bit number, wrapping as unsigned arithmetic does.
std::uint32_t ReadNumber(const std::string& text)
{
    std::size_t at = 0;
    while (at < text.size() && static_cast<unsigned char>(text[at]) <= ' ') ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    std::uint32_t base = 10;
    if (at + 1 < text.size() && text[at] == '0') {
        const char prefix = text[at + 1];
        if (prefix == 'x' || prefix == 'X') base = 16;
        else if (prefix == 'o' || prefix == 'O') base = 8;
        else if (prefix == 'b' || prefix == 'B') base = 2;
        if (base != 10) at += 2;
    }
    std::uint32_t number = 0;
    for (; at < text.size(); ++at) {
        const int digit = DigitValue(text[at]);
        if (digit >= static_cast<int>(base)) break;
        number = number * base + static_cast<std::uint32_t>(digit);
    }
    return negative ? 0u - number : number;
}

}  // namespace

unsigned ProfileNumber(const std::string& text, const char* section, const char* key, int defaultValue)
{
    const KeyPlace place = LocateKey(ProfileText(text), section, key);
    if (!place.keyFound) return static_cast<unsigned>(defaultValue);
    const std::string value = Unquote(place.value);
    if (value.empty()) return static_cast<unsigned>(defaultValue);
    return ReadNumber(value);
}

std::string WithProfileValue(const std::string& bytes, const char* section, const char* key, const std::string& value)
{
    const char* const mark = bytes.rfind("\xEF\xBB\xBF", 0) == 0 ? "\xEF\xBB\xBF" : "";
    const std::string text = ProfileText(bytes);
    const KeyPlace place = LocateKey(text, section, key);
    const char* const lineEnd = text.find("\r\n") != std::string::npos || text.find('\n') == std::string::npos ? "\r\n" : "\n";
    std::string edited = text;
    if (place.keyFound) {
        const std::string line = text.substr(place.keyBegin, place.keyEnd - place.keyBegin);
        const std::string name = Trim(line.substr(0, line.find('=')));
        return mark + edited.replace(place.keyBegin, place.keyEnd - place.keyBegin, name + "=" + value);
    }
    // A last line without its end gets one before anything follows it.
    const std::size_t at = place.sectionFound ? place.sectionEnd : text.size();
    const bool broken = at > 0 && text[at - 1] != '\n';
    std::string added = std::string(broken ? lineEnd : "");
    if (!place.sectionFound) added += std::string("[") + section + "]" + lineEnd;
    added += std::string(key) + "=" + value + lineEnd;
    return mark + edited.insert(at, added);
}
