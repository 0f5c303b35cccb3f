// corvaplexine-idle without a session: its command line and the delay from
// the settings file, the pauses of a saver that keeps failing, and the
// program's exits when it cannot run.
#include "tests/posix/child_process.h"
#include "tests/posix/silent_socket.h"
#include "tests/support/parse_arguments.h"
#include "idle/program_options.h"
#include "idle/restart_pause.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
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

// Each run's failure and length, the pause the watcher takes after it, and
// whether it says so: once, at the first pause since the last good run.
TEST(IdleWatcherOptionsTest, PausesGrowOnlyWhileTheSaverFailsAtOnce)
{
    struct Run {
        bool failed;
        double seconds;
        int pause;
        bool say;
    };
    const Run runs[] = {
        {true, 0.1, 0, false},   {true, 0.1, 0, false},   {true, 0.1, 10, true},   {true, 0.0, 20, false},
        {true, 1.9, 40, false},  {true, 0.1, 80, false},  {true, 0.1, 160, false}, {true, 0.1, 320, false},
        {true, 0.1, 600, false}, {true, 0.1, 600, false},
        {false, 0.1, 0, false},  // ended well, if soon: a key at once
        {true, 0.1, 0, false},   {true, 0.1, 0, false},   {true, 0.1, 10, true},
        {true, 30.0, 0, false},  // failed after a real run: not at once
        {true, 0.1, 0, false},   {true, 0.1, 0, false},
        {true, 2.0, 0, false},  // exactly the limit: not at once
        {true, 0.1, 0, false},
    };
    RestartPause rule;
    int index = 0;
    for (const Run& run : runs) {
        const Pause pause = PauseAfterRun(rule, run.failed, run.seconds);
        EXPECT_EQ(pause.seconds, run.pause) << "run " << index;
        EXPECT_EQ(pause.say, run.say) << "run " << index;
        ++index;
    }
}

struct Refusal {
    const char* name;
    std::vector<std::string> args;
    std::vector<std::pair<std::string, const char*>> environment;
    int code;
    std::string error;  // the one line on standard error
};

// With nowhere to learn idleness from: no compositor, or one that never
// answers, and no session bus; or in an X11 session.
TEST(IdleWatcherOptionsTest, ExitsWithOneLineWhenItCannotRun)
{
    char runtime[] = "/tmp/corvaplexine-runtime-XXXXXX";
    ASSERT_TRUE(mkdtemp(runtime));
    const SilentSocket silent(std::string(runtime) + "/silent");
    ASSERT_TRUE(silent.Listening());
    const std::vector<std::pair<std::string, const char*>> nothing = {
        {"WAYLAND_DISPLAY", "corvaplexine-no-such-socket"},
        {"XDG_RUNTIME_DIR", runtime},
        {"DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus"}};
    std::vector<std::pair<std::string, const char*>> hanging = nothing;
    hanging[0].second = "silent";
    std::vector<std::pair<std::string, const char*>> x11 = nothing;
    x11.push_back({"DISPLAY", ":0"});
    const std::string notRunnable = std::string(runtime) + "/not-runnable";
    std::ofstream(notRunnable) << "#!/bin/sh\n";
    const Refusal refusals[] = {
        {"no idle source", {"--delay", "5", "--saver", "/bin/true"}, nothing, 1,
         "corvaplexine-idle: no idle source: no Wayland compositor to connect to, and no session bus\n"},
        // GNOME on X11 offers Mutter's idle monitor too; no Wayland saver
        // could show there.
        {"an X11 session", {"--delay", "5", "--saver", "/bin/true"}, x11, 1,
         "corvaplexine-idle: this is an X11 session, where corvaplexine-wayland cannot show: use xscreensaver, with "
         "corvaplexine among its display modes, or the desktop's own screen saver\n"},
        {"a compositor that never answers", {"--saver", "/bin/true"}, hanging, 1,
         "corvaplexine-idle: no idle source: the Wayland compositor did not answer within 5 seconds, and no session "
         "bus\n"},
        // A bare name is found in PATH: the watcher goes on to look for idleness.
        {"a saver in PATH", {"--saver", "true"}, nothing, 1,
         "corvaplexine-idle: no idle source: no Wayland compositor to connect to, and no session bus\n"},
        {"a saver not in PATH", {"--saver", "corvaplexine-no-such-saver"}, nothing, 2,
         "corvaplexine-idle: cannot run the saver corvaplexine-no-such-saver: not found in PATH\n"},
        {"a saver not there", {"--saver", "/nonexistent/corvaplexine-wayland"}, nothing, 2,
         "corvaplexine-idle: cannot run the saver /nonexistent/corvaplexine-wayland: No such file or directory\n"},
        {"a folder for a saver", {"--saver", "/tmp"}, nothing, 2,
         "corvaplexine-idle: cannot run the saver /tmp: Is a directory\n"},
        {"a saver that may not be run", {"--saver", notRunnable}, nothing, 2,
         "corvaplexine-idle: cannot run the saver " + notRunnable + ": Permission denied\n"},
        {"a bad delay", {"--delay", "0"}, nothing, 2,
         "corvaplexine-idle: --delay must be from 1 to 86400, not 0\n"},
        {"an unknown option", {"--lock"}, nothing, 2, "corvaplexine-idle: unknown argument '--lock' (see --help)\n"},
    };
    for (const Refusal& refusal : refusals) {
        ChildProcess watcher(WATCHER_PROGRAM, refusal.args, "", refusal.environment);
        EXPECT_EQ(watcher.WaitForExit(60), refusal.code) << refusal.name;
        EXPECT_EQ(watcher.ErrorOutput(), refusal.error) << refusal.name;
    }
    std::filesystem::remove_all(runtime);
}

TEST(IdleWatcherOptionsTest, HelpSaysWhereTheSettingsFileIs)
{
    ChildProcess watcher(WATCHER_PROGRAM, {"--help"}, "", {{"XDG_CONFIG_HOME", "/somewhere"}});
    EXPECT_EQ(watcher.WaitForExit(60), 0);
    EXPECT_NE(watcher.Output().find("/somewhere/corvaplexine/Corvaplexine"), std::string::npos) << watcher.Output();
    EXPECT_NE(watcher.Output().find("--delay SECONDS"), std::string::npos);
}

}  // namespace
