// corvaplexine-idle without a session: its command line and the delay from
// the settings file, the pauses of a saver that keeps failing, and the
// program's exits when it cannot run.
#include "tests/posix/child_process.h"
#include "tests/support/parse_arguments.h"
#include "idle/program_options.h"
#include "idle/restart_pause.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(IdleWatcherOptionsTest, DelayFromTheOptionElseTheFileElse300)
{
    struct Case {
        std::vector<const char*> args;
        const char* file;
        int delay;
    };
    const char* const kFile5 = "[Corvaplexine_001]\r\nCorvaplexine_Delay=5\r\n";
    const Case cases[] = {
        {{}, "", 300},
        {{}, kFile5, 5},
        {{"--delay", "7"}, kFile5, 7},
        {{"-delay", "86400"}, "", 86400},
        {{}, "[Corvaplexine_001]\nCorvaplexine_Delay=0\n", 1},          // clamped, as the saver's five are
        {{}, "[Corvaplexine_001]\nCorvaplexine_Delay=-60\n", 1},
        {{}, "[Corvaplexine_001]\nCorvaplexine_Delay=999999\n", 86400},
        {{}, "[Corvaplexine_001]\nCorvaplexine_Delay=soon\n", 1},       // not a number reads as 0
        {{}, "[Corvaplexine_001]\nCorvaplexine_Delay=\n", 300},         // empty: the default
        {{}, "[Other]\nCorvaplexine_Delay=5\n", 300},
    };
    for (const Case& c : cases) {
        std::vector<OptionValue> values;
        std::string error;
        ASSERT_TRUE(ParseArguments(ParseOptions, c.args, WatcherTable(), values, error)) << error;
        EXPECT_EQ(ReadWatcherOptions(values, c.file, "/usr/bin/corvaplexine-idle").delay, c.delay) << c.file;
    }
}

TEST(IdleWatcherOptionsTest, SaverBesideTheWatcherUnlessGiven)
{
    std::vector<OptionValue> values;
    std::string error;
    ASSERT_TRUE(ParseArguments(ParseOptions, {}, WatcherTable(), values, error)) << error;
    EXPECT_EQ(ReadWatcherOptions(values, "", "/usr/bin/corvaplexine-idle").saver, "/usr/bin/corvaplexine-wayland");
    ASSERT_TRUE(ParseArguments(ParseOptions, {"--saver", "/opt/s"}, WatcherTable(), values, error)) << error;
    EXPECT_EQ(ReadWatcherOptions(values, "", "/usr/bin/corvaplexine-idle").saver, "/opt/s");
}

TEST(IdleWatcherOptionsTest, BadCommandLinesAreRefused)
{
    for (const std::vector<const char*>& args : std::vector<std::vector<const char*>>{
             {"--delay", "0"}, {"--delay", "86401"}, {"--delay", "1.5"}, {"--delay"}, {"--saver", ""}, {"--speed", "3"}}) {
        std::vector<OptionValue> values;
        std::string error;
        EXPECT_FALSE(ParseArguments(ParseOptions, args, WatcherTable(), values, error)) << args[0];
    }
}

// Each run's failure and length, and the pause the watcher takes after it.
TEST(IdleWatcherOptionsTest, PausesGrowOnlyWhileTheSaverFailsAtOnce)
{
    struct Run {
        bool failed;
        double seconds;
        int pause;
    };
    const Run runs[] = {
        {true, 0.1, 0},   {true, 0.1, 0},    {true, 0.1, 10},  {true, 0.0, 20},  {true, 1.9, 40},
        {true, 0.1, 80},  {true, 0.1, 160},  {true, 0.1, 320}, {true, 0.1, 600}, {true, 0.1, 600},
        {false, 0.1, 0},  // ended well, if soon: a key at once
        {true, 0.1, 0},   {true, 0.1, 0},    {true, 0.1, 10},
        {true, 30.0, 0},  // failed after a real run: not at once
        {true, 0.1, 0},
    };
    g_failuresInARow = 0;
    for (const Run& run : runs) EXPECT_EQ(PauseAfterRun(run.failed, run.seconds), run.pause) << g_failuresInARow;
}

struct Refusal {
    const char* name;
    std::vector<std::string> args;
    std::vector<std::pair<std::string, const char*>> environment;
    int code;
    const char* error;  // the one line on standard error
};

// With nowhere to learn idleness from: no compositor, no session bus.
TEST(IdleWatcherOptionsTest, ExitsWithOneLineWhenItCannotRun)
{
    const std::vector<std::pair<std::string, const char*>> nothing = {
        {"WAYLAND_DISPLAY", "corvaplexine-no-such-socket"},
        {"XDG_RUNTIME_DIR", "/tmp"},
        {"DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus"}};
    const Refusal refusals[] = {
        {"no idle source", {"--delay", "5"}, nothing, 1,
         "corvaplexine-idle: no idle source: no Wayland compositor to connect to, and the session bus has no "
         "org.gnome.Mutter.IdleMonitor\n"},
        {"a bad delay", {"--delay", "0"}, nothing, 2,
         "corvaplexine-idle: --delay must be from 1 to 86400, not 0\n"},
        {"an unknown option", {"--lock"}, nothing, 2, "corvaplexine-idle: unknown argument '--lock' (see --help)\n"},
    };
    for (const Refusal& refusal : refusals) {
        ChildProcess watcher(WATCHER_PROGRAM, refusal.args, "", refusal.environment);
        EXPECT_EQ(watcher.WaitForExit(60), refusal.code) << refusal.name;
        EXPECT_EQ(watcher.ErrorOutput(), refusal.error) << refusal.name;
    }
}

TEST(IdleWatcherOptionsTest, HelpSaysWhereTheSettingsFileIs)
{
    ChildProcess watcher(WATCHER_PROGRAM, {"--help"}, "", {{"XDG_CONFIG_HOME", "/somewhere"}});
    EXPECT_EQ(watcher.WaitForExit(60), 0);
    EXPECT_NE(watcher.Output().find("/somewhere/corvaplexine/Corvaplexine"), std::string::npos) << watcher.Output();
    EXPECT_NE(watcher.Output().find("--delay SECONDS"), std::string::npos);
}

}  // namespace
