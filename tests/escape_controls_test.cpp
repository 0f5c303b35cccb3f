// What a refusal echoes is escaped, so the message stays one line, cannot
// steer the terminal or turn the text around, and shows exactly what was
// given. Text is read as UTF-8.
#include "saver/logic/escape_controls.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

TEST(EscapeControlsTest, EscapesControlsAndBackslashesAndKeepsOtherText)
{
    const std::pair<const char*, const char*> cases[] = {
        // C0 controls, DEL and the backslash.
        {"--speed", "--speed"},
        {"1\n2", "1\\n2"},
        {"a\tb\rc", "a\\tb\\x0dc"},
        {"\x1b[31mred", "\\x1b[31mred"},
        {"del\x7f", "del\\x7f"},
        {"back\\slash", "back\\\\slash"},
        // C1 controls as raw bytes (0x9b is an 8-bit terminal's CSI) and in
        // UTF-8, U+0080 to U+009F; from U+00A0 on, text.
        {"\x9b" "2J", "\\x9b2J"},
        {"\x80|\x9f", "\\x80|\\x9f"},
        {"\xc2\x9b" "2J", "\\u009b2J"},
        {"\xc2\x80|\xc2\x85|\xc2\x9f", "\\u0080|\\u0085|\\u009f"},
        {"\xc2\xa0", "\xc2\xa0"},
        // The bidirectional embeddings and overrides, U+202A to U+202E, and
        // isolates, U+2066 to U+2069, and the line and paragraph separators.
        {"\xe2\x80\xaa|\xe2\x80\xae", "\\u202a|\\u202e"},
        {"abc\xe2\x80\xae" "fed", "abc\\u202efed"},
        {"\xe2\x81\xa6|\xe2\x81\xa9", "\\u2066|\\u2069"},
        {"\xe2\x80\xa8|\xe2\x80\xa9", "\\u2028|\\u2029"},
        {"\xe2\x80\xaf|\xe2\x81\xa5|\xe2\x81\xaa", "\xe2\x80\xaf|\xe2\x81\xa5|\xe2\x81\xaa"},
        // Well-formed UTF-8 stays, whatever bytes it is made of.
        {"caf\xc3\xa9", "caf\xc3\xa9"},
        {"\xc3\x9b \xe2\x82\xac \xe5\xbc\xa0 \xf0\x9f\x98\x80", "\xc3\x9b \xe2\x82\xac \xe5\xbc\xa0 \xf0\x9f\x98\x80"},
        // Bytes that are not: each one escaped (a lone Latin-1 byte, an
        // overlong form, a surrogate, beyond U+10FFFF, cut short).
        {"caf\xe9", "caf\\xe9"},
        {"\xc0\xaf", "\\xc0\\xaf"},
        // Overlong three- and four-byte forms, at each end of their ranges:
        // taken as text, e0 80 9b would reach an 8-bit terminal as its CSI.
        {"\xe0\x80\x9b" "2J", "\\xe0\\x80\\x9b2J"},
        {"\xe0\x9f\xbf", "\\xe0\\x9f\\xbf"},
        {"\xf0\x80\x80\x9b", "\\xf0\\x80\\x80\\x9b"},
        {"\xf0\x8f\xbf\xbf", "\\xf0\\x8f\\xbf\\xbf"},
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},
        {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
        {"\xe2\x80", "\\xe2\\x80"},
        {"\xc2\x1b", "\\xc2\\x1b"},
    };
    for (const auto& [text, line] : cases) EXPECT_EQ(EscapeControls(text), line);
}

}  // namespace
