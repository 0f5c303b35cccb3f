// The option parser the native programs share: spellings, flags, what a
// value must look like, and the settings taken from the settings table.
#include "tests/support/globals_fixture.h"
#include "saver/logic/options.h"
#include "tests/support/parse_arguments.h"
#include "saver/logic/program_opening.h"
#include "saver/logic/settings.h"
#include "res/version.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const std::vector<OptionRow> kTable = {
    {"--count", OptionKind::Whole, -5, 5, "N"},
    {"--name", OptionKind::Text, 0, 0, "TEXT"},
    {"--root", OptionKind::Flag},
};

TEST(OptionsTest, ValuesComeInOrderAndTheLastOfARepeatCounts)
{
    std::vector<OptionValue> values;
    std::string error;
    ASSERT_TRUE(ParseArguments(ParseOptions, {"-root", "--count", "-5", "-name", "a b", "-count", "5"}, kTable,
                               values, error))
        << error;
    ASSERT_EQ(values.size(), 4u);
    EXPECT_STREQ(values[0].row->name, "--root");
    EXPECT_EQ(values[1].number, -5);
    EXPECT_EQ(values[2].text, "a b");
    EXPECT_EQ(FindOption(values, "--count")->number, 5);
    EXPECT_EQ(FindOption(values, "--absent"), nullptr);
    EXPECT_EQ(OptionUsage(kTable), "[--count N] [--name TEXT] [--root]");
}

// What --help prints under the usage line: a row's meaning, a number's
// range, and for a setting the table's range, what counts below it, and its
// default.
TEST(OptionsTest, HelpGivesEachOptionsMeaningRangeAndDefault)
{
    const SettingInfo& size = g_settings[2];
    ASSERT_STREQ(size.option, "--size");
    const std::vector<OptionRow> settings = ProgramTableWith({});
    const std::vector<OptionRow> table = {
        {"--root", OptionKind::Flag, 0, 0, nullptr, "draw on the root"},
        {"--count", OptionKind::Whole, -5, 5, "N", "how many"},
        {"--name", OptionKind::Text, 0, 0, "TEXT", "a name"},
        settings[2],
        settings[0],
        {"--a-very-long-option-name", OptionKind::Flag, 0, 0, nullptr, "long"},
    };
    EXPECT_EQ(OptionHelp(table), "  --root            draw on the root\n"
                                 "  --count N         how many, -5 to 5\n"
                                 "  --name TEXT       a name\n"
                                 "  --size V          how many cells span the window, 6 to 100 (0 to 5 count as 6); "
                                 "default 6\n"
                                 "  --speed V         how fast the sheet deforms, 0 to 100; default 50\n"
                                 "  --a-very-long-option-name  long\n");
}

TEST(OptionsTest, BadCommandLinesGiveOneLineNamingTheCulprit)
{
    struct Case {
        std::vector<const char*> args;
        const char* mentions;
    };
    const Case cases[] = {
        {{"--root", "x"}, "'x'"},          {{"--count"}, "--count needs a value"},
        {{"--count", "6"}, "-5 to 5"},     {{"--count", "0x1"}, "'0x1'"},
        {{"--name", ""}, "--name"},        {{"root"}, "'root'"},
        {{"--root=1"}, "'--root=1'"},    {{"---root"}, "'---root' (see --help)"},
        {{"-"}, "'-' (see --help)"},      {{"root"}, "'root' (see --help)"},
    };
    for (const Case& k : cases) {
        std::vector<OptionValue> values;
        std::string error;
        EXPECT_FALSE(ParseArguments(ParseOptions, k.args, kTable, values, error)) << k.args[0];
        EXPECT_NE(error.find(k.mentions), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

// The shared opening ends a program that was asked for its usage or its
// version, whatever else is given, with 0 and one line on standard output;
// refuses a bad command line with 2 and one line on standard error; and
// lets every other program run.
TEST(ProgramOpeningTest, HelpVersionAndBadCommandLinesEndTheProgram)
{
    const std::vector<OptionRow> table = ProgramTableWith({kSeedRow, kFramesRow});
    struct Case {
        std::vector<const char*> args;
        std::optional<int> code;
        const char* out;
        const char* err;
    };
    const std::string version = std::string("prog ") + CORVAPLEXINE_VERSION + "\n";
    const std::string help = "usage: prog\n" + OptionHelp(table);
    const Case cases[] = {
        {{"--seed", "0", "--frames", "3"}, std::nullopt, "", ""},
        {{"--frames", "1", "-help"}, 0, help.c_str(), ""},
        {{"--version", "--seed", "7"}, 0, version.c_str(), ""},
        {{"--help", "--seed", "-1"}, 2, "", "prog: --seed must be from 0 to 4294967295, not -1\n"},
        {{"--frames"}, 2, "", "prog: --frames needs a value\n"},
        {{"--seed", "1\n\x1b[2J"}, 2, "", "prog: --seed wants a whole number, not '1\\n\\x1b[2J'\n"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.args.empty() ? "" : k.args[0]);
        std::vector<OptionValue> values;
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const std::optional<int> code = ParseArguments(
            [&](int argc, const char* const argv[]) { return OpenProgram("prog", "usage: prog", table, argc, argv, values); },
            k.args);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), k.err);
        EXPECT_EQ(out, k.out);
        EXPECT_EQ(code, k.code);
    }
}

TEST(ProgramOpeningTest, SeedAndFramesAsGiven)
{
    const std::vector<OptionRow> table = {kSeedRow, kFramesRow};
    std::vector<OptionValue> values;
    std::string error;
    ASSERT_TRUE(ParseArguments(ParseOptions, {}, table, values, error)) << error;
    EXPECT_FALSE(GivenSeed(values));
    EXPECT_FALSE(GivenFrames(values));
    ASSERT_TRUE(ParseArguments(ParseOptions, {"--seed", "4294967295", "--frames", "0"}, table, values, error));
    EXPECT_EQ(GivenSeed(values), 4294967295u);
    EXPECT_EQ(GivenFrames(values), 0);
}

using SettingOptionsTest = GlobalsTest;

// Each setting's option accepts 0 to its maximum and loads like a stored
// value: a Size below 6 becomes 6; options not given leave the default.
TEST_F(SettingOptionsTest, SettingsComeFromTheTableAndAreClampedLikeStoredValues)
{
    // The settings' rows come first in a table with no rows of its own.
    const std::vector<OptionRow> table = ProgramTableWith({});
    ASSERT_EQ(table.size(), static_cast<std::size_t>(kSettingCount + 2));
    for (int i = 0; i < kSettingCount; ++i) {
        EXPECT_STREQ(table[i].name, g_settings[i].option);
        EXPECT_EQ(table[i].minimum, 0);
        EXPECT_EQ(table[i].maximum, g_settings[i].maximum);
    }

    std::vector<OptionValue> values;
    std::string error;
    // Refusals name the setting's own range, and what the row takes below it.
    for (const char* bad : {"101", "-1"}) {
        EXPECT_FALSE(ParseArguments(ParseOptions, {"--size", bad}, table, values, error));
        EXPECT_EQ(error, std::string("--size must be from 6 to 100 (0 to 5 count as 6), not ") + bad);
    }
    ASSERT_TRUE(ParseArguments(ParseOptions, {"--size", "3", "--roll", "0"}, table, values, error)) << error;
    g_speed = g_color = g_size = g_line = g_roll = -7;
    ApplySettingOptions(values);
    EXPECT_EQ(g_speed, 50);
    EXPECT_EQ(g_color, 50);
    EXPECT_EQ(g_size, 6);
    EXPECT_EQ(g_line, 50);
    EXPECT_EQ(g_roll, 0);
}

}  // namespace
