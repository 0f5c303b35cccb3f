/*
 * Runs two tables of command lines through ParseOptions with the caller's rows. Accepted lines go
 * on through ApplySettingOptions into the global settings and are compared there, while seed and
 * frames are read from the parsed values; refused lines are judged by their error text alone.
 */
#include "tests/support/shared_option_rows.h"

#include "tests/support/parse_arguments.h"
#include "saver/logic/program_opening.h"
#include "saver/logic/settings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

void ExpectSharedOptionRows(const std::vector<OptionRow>& table)
{
    struct Good {
        std::vector<const char*> args;
        int settings[kSettingCount];  // Speed, Color, Size, Line, Roll, as loaded
        std::optional<unsigned> seed;
        std::optional<int> frames;
    };
    // A setting that a row leaves out is expected at its default. Size 3 loads as 6, and
    // 4294967295 is the largest seed that 32 bits hold.
    const Good good[] = {
        {{}, {50, 50, 6, 50, 10}, std::nullopt, std::nullopt},
        // Below a setting's minimum counts as the minimum, as a stored value does.
        {{"--speed", "0", "--size", "3", "-roll", "100"}, {0, 50, 6, 50, 100}, std::nullopt, std::nullopt},
        {{"--roll", "0", "--line", "100", "--size", "100", "--color", "7", "--speed", "100"},
         {100, 7, 100, 100, 0},
         std::nullopt,
         std::nullopt},
        {{"--seed", "4294967295", "--frames", "12"}, {50, 50, 6, 50, 10}, 4294967295u, 12},
        {{"-seed", "0", "-frames", "0"}, {50, 50, 6, 50, 10}, 0u, 0},
    };
    for (const Good& k : good) {
        std::vector<OptionValue> values;
        std::string error;
        std::string line;
        for (const char* a : k.args) line += std::string(a) + " ";
        SCOPED_TRACE(line);
        // A refused line leaves the whole function here, so the later rows and the bad table do
        // not run.
        ASSERT_TRUE(ParseArguments(ParseOptions, k.args, table, values, error)) << error;
        ApplySettingOptions(values);
        for (int i = 0; i < kSettingCount; ++i) EXPECT_EQ(*g_settings[i].value, k.settings[i]) << g_settings[i].key;
        EXPECT_EQ(GivenSeed(values), k.seed);
        EXPECT_EQ(GivenFrames(values), k.frames);
        // The settings are global and outlive the row: the third sets Speed to 100, and the
        // fourth, which names no setting, expects 50.
        ResetSettings();
    }

    struct Bad {
        std::vector<const char*> args;
        const char* mentions;  // the error names the culprit
    };
    // Size 101 is refused although 3 is accepted above: only the maximum is strict. Each row needs
    // at least one argument, since the trace reads args[0].
    const Bad bad[] = {
        {{"--speed", "101"}, "--speed"},
        {{"--size", "-1"}, "--size"},
        {{"--size", "101"}, "6 to 100"},
        {{"--roll", "1e2"}, "--roll"},
        {{"--color", ""}, "--color"},
        {{"--line"}, "--line"},
        {{"--frames", "-1"}, "--frames"},
        {{"--frames"}, "--frames"},
        {{"--seed", "4294967296"}, "--seed"},
        {{"--seed", "-1"}, "--seed"},
    };
    for (const Bad& k : bad) {
        std::vector<OptionValue> values;
        std::string error;
        SCOPED_TRACE(std::string(k.args[0]) + (k.args.size() > 1 ? std::string(" ") + k.args[1] : ""));
        EXPECT_FALSE(ParseArguments(ParseOptions, k.args, table, values, error));
        EXPECT_NE(error.find(k.mentions), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}
