// The option parser the native programs share: spellings, flags, what a
// value must look like, and the settings taken from the settings table.
#include "globals_fixture.h"
#include "options.h"
#include "parse_arguments.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const std::vector<OptionRow> kTable = {
    {"--count", OptionKind::Whole, -5, 5, "N"},
    {"--name", OptionKind::Text, 0, 0, "TEXT"},
    {"--root", OptionKind::Flag, 0, 0, nullptr, "-root"},
};

TEST(OptionsTest, ValuesComeInOrderAndTheLastOfARepeatCounts)
{
    std::vector<OptionValue> values;
    std::string error;
    ASSERT_TRUE(ParseArguments(ParseOptions, {"-root", "--count", "-5", "--name", "a b", "--count", "5"}, kTable,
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
        {{"--root=1"}, "'--root=1'"},
    };
    for (const Case& k : cases) {
        std::vector<OptionValue> values;
        std::string error;
        EXPECT_FALSE(ParseArguments(ParseOptions, k.args, kTable, values, error)) << k.args[0];
        EXPECT_NE(error.find(k.mentions), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

using SettingOptionsTest = GlobalsTest;

// Each setting's option accepts 0 to its maximum and loads like a stored
// value: a Size below 6 becomes 6; options not given leave the default.
TEST_F(SettingOptionsTest, SettingsComeFromTheTableAndAreClampedLikeStoredValues)
{
    const std::vector<OptionRow> table = SettingOptions();
    ASSERT_EQ(table.size(), static_cast<std::size_t>(kSettingCount));
    for (int i = 0; i < kSettingCount; ++i) {
        EXPECT_STREQ(table[i].name, g_settings[i].option);
        EXPECT_EQ(table[i].minimum, 0);
        EXPECT_EQ(table[i].maximum, g_settings[i].maximum);
    }

    std::vector<OptionValue> values;
    std::string error;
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
