// The saver's own options on top of the shared option table: xscreensaver's
// one-dash spellings, the geometry, and the settings taken as the frame tool
// takes them.
#include "tests/support/parse_arguments.h"
#include "x11/program_options.h"
#include "tests/support/shared_option_rows.h"

#include <gtest/gtest.h>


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
    EXPECT_EQ(options.geometry.width, 800);
    EXPECT_EQ(options.geometry.height, 600);
    EXPECT_EQ(options.seed, 9u);
    EXPECT_EQ(options.frames, 0);

    ASSERT_TRUE(ParseArguments(ParseProgramOptions, {}, options, error));
    EXPECT_FALSE(options.root || options.windowId || options.seed || options.frames);
    EXPECT_EQ(options.geometry.width, 1280);
    EXPECT_EQ(options.geometry.height, 720);
    EXPECT_FALSE(options.geometry.placed);
}

// X's WIDTHxHEIGHT{+-}X{+-}Y, and where it puts the window on a 1000 x 500
// screen: a minus counts from the right or bottom edge.
TEST(ProgramOptionsTest, GeometryIsWidthByHeightAndAnOptionalPlace)
{
    struct Good {
        const char* text;
        int width, height;
        bool placed;
        int x, y;  // the top-left corner on the screen
    };
    const Good good[] = {
        {"1x1", 1, 1, false, 0, 0},
        {"16384X16384", 16384, 16384, false, 0, 0},
        {"000800x0000000000000000000600", 800, 600, false, 0, 0},
        {"800x400+10+20", 800, 400, true, 10, 20},
        {"300x200-10-20", 300, 200, true, 690, 280},
        {"300x200+0-0", 300, 200, true, 0, 300},
        {"300x200-0+32767", 300, 200, true, 700, 32767},
    };
    for (const Good& k : good) {
        SCOPED_TRACE(k.text);
        ProgramOptions options;
        std::string error;
        EXPECT_TRUE(ParseArguments(ParseProgramOptions, {"--geometry", k.text}, options, error)) << error;
        EXPECT_EQ(options.geometry.width, k.width);
        EXPECT_EQ(options.geometry.height, k.height);
        EXPECT_EQ(options.geometry.placed, k.placed);
        int x = -1, y = -1;
        PlaceOnScreen(options.geometry, 1000, 500, x, y);
        EXPECT_EQ(x, k.x);
        EXPECT_EQ(y, k.y);
    }
    for (const char* bad : {"800", "x600", "0x600", "800x0", "16385x10", "10x16385", "-800x600", "big",
                            "4294967396x100", "100x4294967297", "99999999999999999999999x1", "800x", "800x600x3",
                            " 800x600", "+800x600", "800 x600", "800x600+10", "800x600+10+", "800x600++10+20",
                            "800x600+10+20+30", "800x600+32768+0", "800x600+1x+2", "+10+20", "800x600 +1+2"}) {
        ProgramOptions options;
        std::string error;
        EXPECT_FALSE(ParseArguments(ParseProgramOptions, {"--geometry", bad}, options, error)) << bad;
        EXPECT_EQ(error, std::string("--geometry wants WIDTHxHEIGHT or WIDTHxHEIGHT+X+Y, each side from 1 to 16384 "
                                     "and X and Y from 0 to 32767, not '") +
                             bad + "'");
    }
}

TEST(ProgramOptionsTest, TakesTheRowsEveryProgramShares)
{
    ExpectSharedOptionRows(ProgramTable());
}

}  // namespace
