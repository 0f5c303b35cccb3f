// Command lines the frame renderer accepts and the ones it turns away.
#include "tools/frame_options.h"
#include "tests/support/parse_arguments.h"
#include "saver/logic/settings.h"
#include "tests/support/shared_option_rows.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Shared by the tests below: a parse fills it, and the settings (speed, color and so on), which
// these tests don't read from FrameOptions, are looked up here afterwards.
std::vector<OptionValue> values;

// Reads a command line as the tool does: its table, then its own options.
bool ParseFrameOptions(int argc, const char* const argv[], FrameOptions& options, std::string& error)
{
    // The && fixes the order: the tool's own options are read out of values only once the table
    // has accepted the whole line. Either step can refuse, and both report through the same error.
    return ParseOptions(argc, argv, FrameTable(), values, error) && ReadFrameOptions(values, options, error);
}

TEST(FrameOptionsTest, GoodCommandLines)
{
    // One object goes through all three parses, so the later ones also show that a given option
    // replaces what an earlier line left.
    FrameOptions o;
    std::string error;
    ASSERT_TRUE(
        ParseArguments(ParseFrameOptions, {"--width", "640", "--height", "480", "--output", "f.png"}, o, error))
        << error;
    EXPECT_EQ(o.width, 640);
    EXPECT_EQ(o.height, 480);
    // Left out, the frame count reads as 0, the same as an explicit --frames 0; the seed and the
    // frame rate are optionals and stay empty instead.
    EXPECT_EQ(o.frames, 0);
    EXPECT_FALSE(o.seed);
    EXPECT_FALSE(o.framesPerSecond);
    for (const SettingInfo& setting : g_settings) EXPECT_FALSE(FindOption(values, setting.option));
    EXPECT_EQ(o.output, "f.png");

    // Another order of options, with several values at the edge of what is accepted: width 1,
    // height 16384 and animate 100 pass here, while 0, 16385 and 101 are refused in the bad cases
    // below.
    ASSERT_TRUE(ParseArguments(ParseFrameOptions,
                               {"--output", "out/x.png", "--roll", "0", "--line", "100", "--size", "3", "--color",
                                "7", "--speed", "100", "--seed", "4294967295", "--frames", "12", "--height",
                                "16384", "--width", "1", "--animate", "100"},
                               o, error))
        << error;
    EXPECT_EQ(o.width, 1);
    EXPECT_EQ(o.height, 16384);
    EXPECT_EQ(o.frames, 12);
    // 2^32 - 1 does not fit a signed 32-bit int, so this fails if the seed is read as one.
    EXPECT_EQ(*o.seed, 4294967295u);
    EXPECT_EQ(*o.framesPerSecond, 100);
    // In the order of g_settings, not of the command line, which gives roll first: the loop pairs
    // the two by index, so reordering the settings means reordering these numbers.
    const int expected[kSettingCount] = {100, 7, 3, 100, 0};  // Speed, Color, Size, Line, Roll
    for (int i = 0; i < kSettingCount; ++i) {
        const OptionValue* value = FindOption(values, g_settings[i].option);
        // An assertion that stops the test, because the next line dereferences the pointer.
        ASSERT_TRUE(value) << g_settings[i].key;
        EXPECT_EQ(value->number, expected[i]) << g_settings[i].key;
    }
    EXPECT_EQ(o.output, "out/x.png");

    // The least of each is a value like any other.
    ASSERT_TRUE(ParseArguments(ParseFrameOptions,
                               {"--width", "8", "--height", "8", "--output", "f.png", "--frames", "0", "--seed", "0",
                                "--animate", "1"},
                               o, error))
        << error;
    EXPECT_EQ(o.frames, 0);
    // Seed 0 must still count as given: the optional holds a value here, unlike in the first
    // parse, where no seed was named.
    ASSERT_TRUE(o.seed);
    EXPECT_EQ(*o.seed, 0u);
    EXPECT_EQ(*o.framesPerSecond, 1);

    EXPECT_NE(FrameUsage().find("--width W --height H --output FILE"), std::string::npos);
    for (const SettingInfo& setting : g_settings) EXPECT_NE(FrameUsage().find(setting.option), std::string::npos);
}

TEST(FrameOptionsTest, TakesTheRowsEveryProgramShares)
{
    ExpectSharedOptionRows(FrameTable());
}

TEST(FrameOptionsTest, BadCommandLinesSayWhatIsWrong)
{
    struct Case {
        std::vector<const char*> args;
        const char* mentions;  // the error names the culprit
    };
    // Apart from the empty line at the end, each row spoils one thing in an otherwise complete
    // command line, so the refusal can be put down to it. The 23-digit width is beyond even 64
    // bits and must be refused, not wrapped into range.
    const Case cases[] = {
        {{"--width", "10", "--height", "10", "--output", "f.png", "--depth", "3"}, "--depth"},
        {{"--width", "10", "--height", "10", "--output", "f.png", "extra"}, "extra"},
        {{"--width", "10", "--height", "10", "--output"}, "--output"},
        {{"--width", "10", "--height", "10", "--output", ""}, "--output"},
        {{"--width", "1.5", "--height", "10", "--output", "f.png"}, "1.5"},
        {{"--width", "10", "--height", "ten", "--output", "f.png"}, "ten"},
        {{"--width", " 10", "--height", "10", "--output", "f.png"}, "--width"},
        {{"--width", "+10", "--height", "10", "--output", "f.png"}, "--width"},
        {{"--width", "", "--height", "10", "--output", "f.png"}, "--width"},
        {{"--width", "-", "--height", "10", "--output", "f.png"}, "--width"},
        {{"--width", "0", "--height", "10", "--output", "f.png"}, "--width"},
        {{"--width", "16385", "--height", "10", "--output", "f.png"}, "--width"},
        {{"--width", "10", "--height", "16385", "--output", "f.png"}, "--height"},
        {{"--width", "10", "--height", "-4", "--output", "f.png"}, "--height"},
        {{"--width", "99999999999999999999999", "--height", "10", "--output", "f.png"}, "--width"},
        {{"--width", "10", "--height", "10", "--output", "f.webp", "--animate", "0"}, "--animate"},
        {{"--width", "10", "--height", "10", "--output", "f.webp", "--animate", "101"}, "--animate"},
        {{"--width", "10", "--height", "10", "--output", "f.webp", "--animate"}, "--animate"},
        {{"--height", "10", "--output", "f.png"}, "--width"},
        {{"--width", "10", "--output", "f.png"}, "--height"},
        {{"--width", "10", "--height", "10"}, "--output"},
        {{}, "--width"},
    };
    for (const Case& k : cases) {
        // Fresh for each row, so neither an option nor a message from the row before can make this
        // one pass.
        FrameOptions o;
        std::string error;
        std::string line;
        // Joined only for the trace, so that a failure shows which command line it came from.
        for (const char* a : k.args) line += std::string(a) + " ";
        SCOPED_TRACE(line);
        EXPECT_FALSE(ParseArguments(ParseFrameOptions, k.args, o, error));
        // Looks for the culprit anywhere in the message, leaving the wording free to change.
        EXPECT_NE(error.find(k.mentions), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

}  // namespace
