// What a refusal echoes is escaped, so the message stays one line and
// shows exactly what was given.
#include "escape_controls.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

TEST(EscapeControlsTest, EscapesControlCharactersAndBackslashes)
{
    const std::pair<const char*, const char*> cases[] = {
        {"--speed", "--speed"},
        {"1\n2", "1\\n2"},
        {"a\tb\rc", "a\\tb\\x0dc"},
        {"\x1b[31mred", "\\x1b[31mred"},
        {"del\x7f", "del\\x7f"},
        {"back\\slash", "back\\\\slash"},
        {"caf\xc3\xa9", "caf\xc3\xa9"},
    };
    for (const auto& [text, line] : cases) EXPECT_EQ(EscapeControls(text), line) << text;
}

}  // namespace
