// The X side, in this process: errors that PrepareWindow hears quietly
// while it looks for the given window are the only ones it keeps quiet.
#include <gtest/gtest.h>

#include "tests/x11/x_server.h"
#include "x11/x_window.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

TEST(XWindowTest, ErrorsAreReportedAgainAfterAMissingWindow)
{
    VirtualDisplay server(320, 240);
    ASSERT_FALSE(server.Name().empty()) << "Xvfb did not start";
    setenv("DISPLAY", server.Name().c_str(), 1);
    std::string error;
    Display* display = OpenDisplay(error);
    ASSERT_NE(display, nullptr) << error;

    SaverWindow saver;
    EXPECT_FALSE(PrepareWindow(display, WhereToDraw{DrawTarget::GivenWindow, 0x1ffff00}, WindowGeometry{}, saver, error));
    EXPECT_EQ(error, "no window 0x1ffff00 on this display");
    // A later failing request is an X error like any other, not a quiet one,
    // said in the program's one line.
    testing::internal::CaptureStderr();
    XMapWindow(display, 0x1ffff00);
    XSync(display, False);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(XFailed());
    EXPECT_EQ(said.rfind("corvaplexine: X error: BadWindow", 0), 0u) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    XCloseDisplay(display);
}

}  // namespace
