// The saver's own options on top of the shared option table: xscreensaver's
// one-dash spellings, the geometry, and the settings taken as the frame tool
// takes them.
#include "parse_arguments.h"
#include "program_options.h"
#include "settings.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

std::vector<OptionValue> values;

// Reads a command line as the saver does: its table, then its own options.
bool ParseProgramOptions(int argc, const char* const argv[], ProgramOptions& options, std::string& error)
{
    return ParseOptions(argc, argv, ProgramTable(), values, error) && ReadProgramOptions(values, options, error);
}

TEST(ProgramOptionsTest, ReadsTheWindowOptionsInBothSpellings)
{
    ProgramOptions options;
    std::string error;
    ASSERT_TRUE(ParseArguments(ParseProgramOptions,
                               {"-root", "-window-id", "0x2a", "-geometry", "800x600", "-seed", "9", "--frames", "0"},
                               options, error))
        << error;
    EXPECT_TRUE(options.root);
    EXPECT_EQ(options.windowId, std::string("0x2a"));
    EXPECT_EQ(options.width, 800);
    EXPECT_EQ(options.height, 600);
    EXPECT_EQ(options.seed, 9u);
    EXPECT_EQ(options.frames, 0);

    ASSERT_TRUE(ParseArguments(ParseProgramOptions, {}, options, error));
    EXPECT_FALSE(options.root || options.windowId || options.seed || options.frames);
    EXPECT_EQ(options.width, 1280);
    EXPECT_EQ(options.height, 720);
}

TEST(ProgramOptionsTest, GeometryIsWidthByHeightWithoutPosition)
{
    const std::tuple<const char*, int, int> good[] = {
        {"1x1", 1, 1}, {"16384X16384", 16384, 16384}, {"000800x0000000000000000000600", 800, 600}};
    for (const auto& [text, width, height] : good) {
        ProgramOptions options;
        std::string error;
        EXPECT_TRUE(ParseArguments(ParseProgramOptions, {"--geometry", text}, options, error)) << error;
        EXPECT_EQ(options.width, width) << text;
        EXPECT_EQ(options.height, height) << text;
    }
    for (const char* bad : {"800", "x600", "0x600", "800x0", "16385x10", "10x16385", "800x600+10+20", "-800x600",
                            "big", "4294967396x100", "100x4294967297", "99999999999999999999999x1", "800x",
                            "800x600x3", " 800x600", "+800x600", "800 x600"}) {
        ProgramOptions options;
        std::string error;
        EXPECT_FALSE(ParseArguments(ParseProgramOptions, {"--geometry", bad}, options, error)) << bad;
        EXPECT_EQ(error, std::string("--geometry wants WIDTHxHEIGHT, each from 1 to 16384, not '") + bad + "'");
    }
}

TEST(ProgramOptionsTest, SettingsAreAcceptedFromZeroAndClampedLikeLoadedValues)
{
    ProgramOptions options;
    std::string error;
    ASSERT_TRUE(ParseArguments(ParseProgramOptions, {"-speed", "0", "--size", "3", "-roll", "100"}, options, error))
        << error;
    ApplySettingOptions(values);
    EXPECT_EQ(g_speed, 0);
    EXPECT_EQ(g_size, 6);
    EXPECT_EQ(g_roll, 100);
    EXPECT_EQ(g_color, 50);  // the default
    ResetSettings();
}

}  // namespace
