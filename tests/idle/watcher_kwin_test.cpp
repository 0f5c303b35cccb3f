// corvaplexine-idle under a headless KWin 5.27, whose idleness comes
// through ext-idle-notify-v1: it starts the saver after the delay, the
// saver covers the output, a key ends the saver and the watcher starts it
// again, and SIGTERM ends both with 0.
#include "tests/idle/protocol_log.h"
#include "tests/posix/child_process.h"
#include "tests/wayland/output_pictures.h"
#include "tests/posix/wait_for.h"
#include "tests/wayland/kwin_server.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>

namespace {

// Under KWin the saver covers the output with a layer surface.
long SaverStarts(const std::string& log)
{
    return CountMessages(log, "zwlr_layer_shell_v1", "get_layer_surface");
}

long SaverEnds(const std::string& log)
{
    return CountMessages(log, "zwlr_layer_surface_v1", "destroy", "", true);
}

TEST(IdleWatcherKWinTest, StartsTheSaverThroughExtIdleNotifyAndAgainAfterAKey)
{
    KWinServer kwin(640, 480, "1", 1);
    ASSERT_TRUE(kwin.Ready()) << kwin.Log();
    const std::string watcherPath = kwin.Place(WATCHER_PROGRAM);
    kwin.Place(SAVER_PROGRAM);  // beside the watcher, where it looks first
    const auto showsCloth = [&] { return WaitForCloth(kwin, "Virtual-0"); };

    auto watcher = kwin.Start(watcherPath, {"--delay", "1"}, {{"WAYLAND_DEBUG", "1"}});
    ASSERT_TRUE(WaitFor(kPatience, [&] { return SaverStarts(watcher->ErrorOutput()) == 1; }))
        << watcher->ErrorOutput() << kwin.Log();
    EXPECT_TRUE(showsCloth());
    EXPECT_EQ(CountMessages(watcher->ErrorOutput(), "ext_idle_notifier_v1", "get_idle_notification"), 1);
    EXPECT_EQ(CountText(watcher->ErrorOutput(), "org_kde_kwin_idle@"), 0) << "the older protocol bound too";

    ASSERT_TRUE(kwin.PressKey());
    EXPECT_TRUE(WaitFor(kPatience, [&] {
        const std::string log = watcher->ErrorOutput();
        return SaverEnds(log) >= 1 && SaverStarts(log) >= 2;
    })) << "a key did not end the saver, or the watcher did not start it again";
    EXPECT_TRUE(showsCloth());

    watcher->Signal(SIGTERM);
    EXPECT_EQ(watcher->WaitForExit(kPatience), 0);
}

}  // namespace
