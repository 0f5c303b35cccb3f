// corvaplexine-wayland end to end under a headless KWin of each test's own,
// at fractional scales: what it draws on every output, read through KWin's
// screenshot interface at the outputs' device pixels, also after a new
// scale, and over a panel's exclusive zone; a key that ends it; an output
// turned off and on again while it runs; swayidle starting it; a
// full-screen window left as it was.
#include "tests/posix/child_process.h"
#include "tests/wayland/kwin_server.h"
#include "tests/wayland/output_pictures.h"
#include "tests/posix/wait_for.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

class KWinSaverTest : public ::testing::Test {
protected:
    void StartKWin(int width, int height, const std::string& scale, int outputs)
    {
        kwin_ = std::make_unique<KWinServer>(width, height, scale, outputs);
        ASSERT_TRUE(kwin_->Ready()) << kwin_->Log();
        saver_ = kwin_->Place(SAVER_PROGRAM);
    }

    // Polls the output until its picture changes: the cloth still moves.
    bool WaitForChange(const std::string& output)
    {
        const Picture before = Shot(*kwin_, output);
        return WaitFor(kPatience, [&] { return DifferentPixels(Shot(*kwin_, output), before) > 0; });
    }

    // Presses keys until the saver ends; its exit code.
    std::optional<int> EndByKey(ChildProcess& saver)
    {
        // A key pressed before the saver has the keyboard's focus is lost:
        // pressed again until it ends.
        WaitFor(kPatience, [&] {
            kwin_->PressKey();
            return saver.WaitForExit(1).has_value();
        });
        return saver.WaitForExit(0);
    }

    std::unique_ptr<KWinServer> kwin_;
    std::string saver_;
};

struct FractionalScale {
    const char* scale;
    int width;  // logical pixels of each output
    int height;
    int deviceWidth;  // and its device pixels
    int deviceHeight;
    bool panel;  // a panel of another client's along the top of Virtual-0
};

const FractionalScale kScales[] = {
    {"1.5", 1280, 720, 1920, 1080, false},
    {"1.25", 1024, 768, 1280, 960, true},
};

// The panel's colour (top_panel.cpp).
const std::uint32_t kPanelColour = 0x00c000;

// Starts the tests' own panel, 40 logical pixels high, and waits until
// Virtual-0's top row shows it.
std::unique_ptr<ChildProcess> StartPanel(const KWinServer& kwin)
{
    auto panel = kwin.Start(kwin.Place(PANEL_PROGRAM), {"40"});
    EXPECT_TRUE(WaitFor(kPatience, [&] {
        const Picture shot = Shot(kwin, "Virtual-0");
        return !shot.pixels.empty() && shot.pixels[0] == kPanelColour &&
               shot.pixels[static_cast<std::size_t>(shot.width) - 1] == kPanelColour;
    })) << panel->Output() << panel->ErrorOutput();
    return panel;
}

// On two outputs at a fractional scale, each output's device pixels are the
// frame tool's at that size, the cloth neither shrunk from a larger integer
// scale nor stretched from a smaller one. A panel that holds an exclusive
// zone along the top is covered too: the saver's surface is the whole
// output's, not what the panel leaves of it.
TEST_F(KWinSaverTest, DrawsTheFrameToolsPixelsAtTheDeviceSize)
{
    for (const FractionalScale& c : kScales) {
        SCOPED_TRACE(std::string(c.scale) + (c.panel ? " with a panel" : ""));
        StartKWin(c.width, c.height, c.scale, 2);
        std::unique_ptr<ChildProcess> panel;
        if (c.panel) panel = StartPanel(*kwin_);
        auto saver = kwin_->Start(saver_, {"--seed", "7", "--frames", "10"});
        const Picture expected = FrameToolPicture(*kwin_, c.deviceWidth, c.deviceHeight, 7, 10);
        EXPECT_EQ(WaitForPicture(*kwin_, "Virtual-0", expected), 0) << saver->ErrorOutput();
        EXPECT_EQ(WaitForPicture(*kwin_, "Virtual-1", expected), 0) << saver->ErrorOutput();
        EXPECT_FALSE(saver->WaitForExit(0)) << saver->ErrorOutput();
        saver.reset();
        panel.reset();
        kwin_.reset();
    }
}

// A new scale while it runs keeps the output's device pixels: the saver
// follows the scale KWin prefers and the logical size KWin gives, rounded
// as KWin rounds them (1.75 gives 1097 x 617 logical pixels, 1919.75 x
// 1079.75 device pixels drawn as 1920 x 1080), and the other output, at
// its own scale, stays as it was. The scales stay above 1.5: a smaller one
// would widen the first output under the second, which KWin does not move.
TEST_F(KWinSaverTest, FollowsANewScaleAtTheSameDevicePixels)
{
    StartKWin(1280, 720, "1.5", 2);
    auto saver = kwin_->Start(saver_, {"--seed", "7", "--frames", "10"});
    const Picture expected = FrameToolPicture(*kwin_, 1920, 1080, 7, 10);
    ASSERT_EQ(WaitForPicture(*kwin_, "Virtual-0", expected), 0) << saver->ErrorOutput();
    for (const char* scale : {"1.75", "2", "1.6"}) {
        SCOPED_TRACE(scale);
        ASSERT_TRUE(kwin_->ScaleOutput("Virtual-0", scale));
        EXPECT_EQ(WaitForPicture(*kwin_, "Virtual-0", expected), 0) << saver->ErrorOutput();
        EXPECT_EQ(WaitForPicture(*kwin_, "Virtual-1", expected), 0);
    }
    EXPECT_FALSE(saver->WaitForExit(0)) << saver->ErrorOutput();
}

TEST_F(KWinSaverTest, EndsWithZeroOnAKey)
{
    StartKWin(1280, 720, "1.5", 1);
    auto saver = kwin_->Start(saver_, {});
    ASSERT_TRUE(WaitForCloth(*kwin_, "Virtual-0")) << saver->ErrorOutput();
    EXPECT_EQ(EndByKey(*saver), 0) << saver->ErrorOutput();
}

// An output turned off while the saver runs takes its view with it: the
// saver goes on drawing on the other, covers the output again when it comes
// back, and still ends on a key.
TEST_F(KWinSaverTest, LetsGoOfAnOutputTurnedOff)
{
    StartKWin(1280, 720, "1.5", 2);
    auto saver = kwin_->Start(saver_, {});
    ASSERT_TRUE(WaitForCloth(*kwin_, "Virtual-1")) << saver->ErrorOutput();

    ASSERT_TRUE(kwin_->EnableOutput("Virtual-1", false));
    EXPECT_TRUE(WaitFor(kPatience, [&] { return Shot(*kwin_, "Virtual-1").pixels.empty(); })) << "Virtual-1 is still on";
    EXPECT_TRUE(WaitForChange("Virtual-0")) << saver->ErrorOutput();
    EXPECT_FALSE(saver->WaitForExit(0)) << saver->ErrorOutput();

    ASSERT_TRUE(kwin_->EnableOutput("Virtual-1", true));
    EXPECT_TRUE(WaitForCloth(*kwin_, "Virtual-1")) << "the output back on is not covered";
    EXPECT_TRUE(WaitForChange("Virtual-1"));
    EXPECT_EQ(EndByKey(*saver), 0) << saver->ErrorOutput();
}

// The last line a client wrote to its standard output.
std::string LastLine(const ChildProcess& client)
{
    std::string output = client.Output(), line;
    if (!output.empty() && output.back() == '\n') output.pop_back();
    return output.substr(output.find_last_of('\n') + 1);
}

// A full-screen window is left as it was: the saver covers the output
// above it, in KWin's overlay layer, adds no window of its own to the task
// bar and switcher, and a key ends it through that surface. The window
// only loses the keyboard while the saver shows: every configure it gets
// keeps it full screen, the last makes it active again, and it fills the
// output as before.
TEST_F(KWinSaverTest, LeavesAFullScreenWindowAsItWas)
{
    StartKWin(1280, 720, "1.5", 1);
    auto window = kwin_->Start(kwin_->Place(WINDOW_PROGRAM), {});
    const std::string asItWas = "fullscreen activated 1280x720";
    ASSERT_TRUE(WaitFor(kPatience, [&] { return LastLine(*window) == asItWas; }))
        << window->Output() << window->ErrorOutput();
    ASSERT_TRUE(WaitFor(kPatience, [&] { return CountColours(Shot(*kwin_, "Virtual-0")) == 1; }));
    const Picture filled = Shot(*kwin_, "Virtual-0");
    const std::size_t before = window->Output().size();

    auto saver = kwin_->Start(saver_, {});
    ASSERT_TRUE(WaitForCloth(*kwin_, "Virtual-0")) << saver->ErrorOutput();
    EXPECT_EQ(kwin_->TaskBarWindows(), "full screen window [full screen]") << kwin_->Log();
    EXPECT_EQ(EndByKey(*saver), 0) << saver->ErrorOutput();
    EXPECT_EQ(WaitForPicture(*kwin_, "Virtual-0", filled), 0) << "the window no longer fills the output";
    EXPECT_TRUE(WaitFor(kPatience, [&] { return LastLine(*window) == asItWas; })) << window->Output();
    std::istringstream since(window->Output().substr(before));
    for (std::string line; std::getline(since, line);)
        EXPECT_EQ(line.substr(0, 10), "fullscreen") << line;
}

// swayidle works under KWin too, through its idle protocol: it starts the
// saver after a second without input, and a key ends the saver with 0.
TEST_F(KWinSaverTest, StartedBySwayidleAndEndedByAKey)
{
    StartKWin(1280, 720, "1.5", 1);
    const std::string code = kwin_->WorkFolder() + "/code";
    auto idle = kwin_->Start("/usr/bin/swayidle", {"-w", "timeout", "1", saver_ + "; echo $? >" + code});
    ASSERT_TRUE(WaitForCloth(*kwin_, "Virtual-0")) << idle->ErrorOutput();
    std::string written;
    // A key pressed before the saver has the keyboard's focus is lost:
    // pressed again until the saver has ended.
    WaitFor(kPatience, [&] {
        kwin_->PressKey();
        std::ifstream(code) >> written;
        return !written.empty();
    });
    EXPECT_EQ(written, "0");
}

}  // namespace
