// The choice of window, first match wins, and the window ids it accepts.
#include "x11/where_to_draw.h"

#include <gtest/gtest.h>

namespace {

// One row of the precedence table: the three inputs of ChooseWhereToDraw, then the result they
// must give. In rows where ok is false, target and window are only fillers, since the loop stops
// before comparing them.
struct ChoiceCase {
    const char* what;
    const char* option;       // --window-id, or null
    const char* environment;  // XSCREENSAVER_WINDOW, or null
    bool root;
    bool ok;
    DrawTarget target;
    // Compared in every row that succeeds, so OwnWindow and RootWindow must come with 0.
    unsigned long window;
};

TEST(WhereToDrawTest, FirstMatchWins)
{
    // Rows that set several inputs at once pin the order: "0x2a" with root true must give window
    // 2*16+10 = 42, not the root. A malformed value must fail rather than fall through to the next
    // choice, as "0x" does beside a good variable.
    const ChoiceCase cases[] = {
        {"nothing: a window of its own", nullptr, nullptr, false, true, DrawTarget::OwnWindow, 0},
        {"--root", nullptr, nullptr, true, true, DrawTarget::RootWindow, 0},
        {"the variable wins over --root", nullptr, "0x2a", true, true, DrawTarget::GivenWindow, 42},
        {"an empty variable counts as absent", nullptr, "", true, true, DrawTarget::RootWindow, 0},
        {"--window-id wins over the variable", "17", "0x2a", true, true, DrawTarget::GivenWindow, 17},
        {"upper-case hex", "0X1F", nullptr, false, true, DrawTarget::GivenWindow, 31},
        {"largest id", "0xffffffff", nullptr, false, true, DrawTarget::GivenWindow, 0xFFFFFFFFul},
        {"a bad --window-id fails even with a good variable", "0x", "0x2a", false, false, DrawTarget::OwnWindow, 0},
        {"a bad variable fails", nullptr, "window", true, false, DrawTarget::OwnWindow, 0},
    };
    for (const ChoiceCase& k : cases) {
        SCOPED_TRACE(k.what);
        WhereToDraw where;
        std::string error;
        EXPECT_EQ(ChooseWhereToDraw(k.option, k.environment, k.root, where, error), k.ok);
        // The error text must be empty on success and filled on failure, so a caller can rely on
        // either sign.
        EXPECT_EQ(error.empty(), k.ok) << error;
        if (!k.ok) continue;
        EXPECT_EQ(where.target, k.target);
        EXPECT_EQ(where.window, k.window);
    }
}

TEST(WhereToDrawTest, WindowIdsAreDecimalOrHexFromOneTo32Bits)
{
    // 0x400001 is 4*16^5+1 = 4194305, so both bases must agree; 4294967295 is 2^32-1, the top of
    // the range.
    const std::pair<const char*, unsigned long> good[] = {{"1", 1},
                                                          {"4194305", 4194305},
                                                          {"0x400001", 0x400001},
                                                          {"0xDeadBeef", 0xDEADBEEF},
                                                          {"4294967295", 4294967295ul},
                                                          // Leading zeros, however many, in either base.
                                                          {"000000000000000000000004194305", 4194305},
                                                          {"0x000000000000000000000000400001", 0x400001}};
    for (const auto& k : good) {
        // Starts at 0, which no row expects, so returning true without storing an id fails the
        // next check.
        unsigned long id = 0;
        EXPECT_TRUE(ParseWindowId(k.first, id)) << k.first;
        EXPECT_EQ(id, k.second) << k.first;
    }
    // 4294967296 is one past the top; the longest nonzero values overflow even 64 bits, so a sum
    // that wraps must not pass as a small id. Zero stays refused however many digits spell it.
    for (const char* bad : {"", "0", "0x0", "0x", "x10", "-1", "+5", " 5", "5 ", "12a", "0x1g", "4294967296",
                            "0x100000000", "99999999999999999999999", "0x1000000000000000000000000",
                            "0000000000000000000000", "0x0000000000000000000000"}) {
        unsigned long id = 0;
        EXPECT_FALSE(ParseWindowId(bad, id)) << "'" << bad << "'";
    }
}

}  // namespace
