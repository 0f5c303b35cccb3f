// The Wayland saver's command line: the rows every native program shares,
// and its own --window.
#include "tests/support/parse_arguments.h"
#include "wayland/program_options.h"
#include "tests/support/shared_option_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(WaylandOptionsTest, TakesTheRowsEveryProgramShares)
{
    ExpectSharedOptionRows(ProgramTable());
}

TEST(WaylandOptionsTest, WindowIsAFlagInBothSpellings)
{
    // The second row puts another option after the flag: -window must not swallow --seed as a
    // value, or the 3 would be left over.
    for (const std::vector<const char*>& args : {std::vector<const char*>{"--window"}, {"-window", "--seed", "3"}}) {
        std::vector<OptionValue> values;
        std::string error;
        ASSERT_TRUE(ParseArguments(ParseOptions, args, ProgramTable(), values, error)) << error;
        EXPECT_TRUE(ReadProgramOptions(values).window);
    }
    // A line that parses without the flag leaves window false, so the true above comes from the
    // flag and not from a default.
    std::vector<OptionValue> values;
    std::string error;
    ASSERT_TRUE(ParseArguments(ParseOptions, {"--frames", "2"}, ProgramTable(), values, error)) << error;
    EXPECT_FALSE(ReadProgramOptions(values).window);
    // The flag takes no value: a word after it must make the parse fail.
    EXPECT_FALSE(ParseArguments(ParseOptions, {"--window", "yes"}, ProgramTable(), values, error));
}

}  // namespace
