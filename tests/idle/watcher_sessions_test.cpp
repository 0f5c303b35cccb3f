// corvaplexine-idle's round in each desktop's headless session: after the
// delay it starts the saver, which shows; a key ends the saver and the
// watcher starts it again; SIGTERM ends both with 0, and nothing is said
// on the way. One row per session: sway 1.7 (org_kde_kwin_idle; the saver
// a full-screen window), KWin 5.27 (ext-idle-notify-v1; the saver a layer
// surface) and mutter 43 with gnome-session (Mutter's idle monitor on the
// session bus; keys through its remote-desktop interface). Headless mutter
// takes no screenshots, so there what the saver shows is read from its
// protocol log: a full-screen window configured to the monitor's size,
// given buffers of that size.
#include "tests/idle/protocol_log.h"
#include "tests/posix/child_process.h"
#include "tests/posix/wait_for.h"
#include "tests/wayland/kwin_server.h"
#include "tests/wayland/mutter_session.h"
#include "tests/wayland/output_pictures.h"
#include "tests/wayland/sway_server.h"

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <string>

namespace {

using Held = std::unique_ptr<ChildProcess>;

struct SessionRow {
    const char* name;
    std::unique_ptr<TestSession> (*start)();
    const char* output;     // the output a screenshot shows the cloth on; null where none is taken
    const char* bound[2];   // the idle protocol's request the watcher makes once; null under Mutter
    const char* unbound;    // the other protocol, which the watcher must leave alone
    const char* shown[2];   // the request that starts the saver's surface
    const char* ended;      // the interface whose destroy ends it
    // Presses a key in the session; a key held until the test's end stays in held.
    bool (*pressKey)(const TestSession& session, Held& held);
};

const char* const kOneOutput = "output HEADLESS-1 resolution 640x480 position 0 0\n";

const SessionRow kSessions[] = {
    {"sway", [] { return std::unique_ptr<TestSession>(std::make_unique<SwayServer>(kOneOutput, 1)); }, "HEADLESS-1",
     {"org_kde_kwin_idle", "get_idle_timeout"}, "ext_idle_notifier", {"xdg_toplevel", "set_fullscreen"},
     "xdg_toplevel",
     [](const TestSession& session, Held&) { return session.Run("/usr/bin/wtype", {"a"}) == 0; }},
    {"KWin", [] { return std::unique_ptr<TestSession>(std::make_unique<KWinServer>(640, 480, "1", 1)); }, "Virtual-0",
     {"ext_idle_notifier_v1", "get_idle_notification"}, "org_kde_kwin_idle@",
     {"zwlr_layer_shell_v1", "get_layer_surface"}, "zwlr_layer_surface_v1",
     [](const TestSession& session, Held&) { return static_cast<const KWinServer&>(session).PressKey(); }},
    // Mutter ends a remote-desktop session with its connection, so the key
    // presser holds the key down until the test ends.
    {"mutter", [] { return std::unique_ptr<TestSession>(std::make_unique<MutterSession>()); }, nullptr,
     {nullptr, nullptr}, "ext_idle_notifier", {"xdg_toplevel", "set_fullscreen"}, "xdg_toplevel",
     [](const TestSession& session, Held& held) {
         held = session.Start(session.Place(PRESS_KEY_PROGRAM), {});
         return WaitFor(kPatience, [&] { return held->Output() == "pressed\n" || held->Exited(); }) &&
                held->Output() == "pressed\n";
     }},
};

class IdleWatcherSessionTest : public ::testing::TestWithParam<SessionRow> {};

TEST_P(IdleWatcherSessionTest, StartsTheSaverWhenIdleAndAgainAfterAKey)
{
    const SessionRow& row = GetParam();
    std::unique_ptr<TestSession> session = row.start();
    ASSERT_TRUE(session->Ready()) << session->Log();
    const std::string watcherPath = session->Place(WATCHER_PROGRAM);
    session->Place(SAVER_PROGRAM);  // beside the watcher, where it looks first
    const auto starts = [&](const std::string& log) { return CountMessages(log, row.shown[0], row.shown[1]); };
    const auto ends = [&](const std::string& log) { return CountMessages(log, row.ended, "destroy", "", true); };
    // The saver shows its cloth, or, under mutter, covers the monitor for
    // each start so far.
    const auto shows = [&](const ChildProcess& watcher) {
        if (row.output) return WaitForCloth(*session, row.output);
        return WaitFor(kPatience, [&] {
            const std::string log = watcher.ErrorOutput();
            const long started = starts(log);
            return MonitorSizes(log) >= started && MonitorBuffers(log) >= started &&
                   CountMessages(log, "wl_surface", "attach", "(wl_buffer@", true) >= started;
        });
    };

    auto watcher = session->Start(watcherPath, {"--delay", "1"}, {{"WAYLAND_DEBUG", "1"}});
    ASSERT_TRUE(WaitFor(kPatience, [&] { return starts(watcher->ErrorOutput()) == 1; }))
        << watcher->ErrorOutput() << session->Log();
    EXPECT_TRUE(shows(*watcher)) << watcher->ErrorOutput();
    if (row.bound[0]) {
        EXPECT_EQ(CountMessages(watcher->ErrorOutput(), row.bound[0], row.bound[1]), 1);
    }
    EXPECT_EQ(CountText(watcher->ErrorOutput(), row.unbound), 0) << "the other idle protocol bound too";

    Held key;
    ASSERT_TRUE(row.pressKey(*session, key)) << (key ? key->ErrorOutput() : "");
    EXPECT_TRUE(WaitFor(kPatience, [&] {
        const std::string log = watcher->ErrorOutput();
        return ends(log) >= 1 && starts(log) >= 2;
    })) << "a key did not end the saver, or the watcher did not start it again";
    EXPECT_TRUE(shows(*watcher));
    EXPECT_FALSE(watcher->WaitForExit(0)) << watcher->ErrorOutput();
    if (key) key->Signal(SIGTERM);

    watcher->Signal(SIGTERM);
    EXPECT_EQ(watcher->WaitForExit(kPatience), 0);
    if (row.output) {
        EXPECT_TRUE(WaitForCloth(*session, row.output, false)) << "the saver outlived its watcher";
    }
    EXPECT_EQ(CountText(watcher->ErrorOutput(), "corvaplexine-"), 0) << "no line of its own or of the saver";
}

INSTANTIATE_TEST_SUITE_P(Sessions, IdleWatcherSessionTest, ::testing::ValuesIn(kSessions),
                         [](const ::testing::TestParamInfo<SessionRow>& info) { return std::string(info.param.name); });

}  // namespace
