// The X side, in this process: errors that PrepareWindow hears quietly
// while it looks for the given window are the only ones it keeps quiet.
#include <gtest/gtest.h>

#include "x_server.h"
#include "x_window.h"

#include <cstdlib>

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
    // A later failing request is an X error like any other, not a quiet one.
    XMapWindow(display, 0x1ffff00);
    XSync(display, False);
    EXPECT_TRUE(XFailed());
    XCloseDisplay(display);
}

}  // namespace
