// The seats' listeners where no compositor of the tests can reach them:
// headless sway has no touch screen, so the test sends the touch events
// itself.
#include "wayland/seat_input.h"

#include <wayland-client.h>

#include <gtest/gtest.h>

namespace {

// Every touch event but a finger put down, as a touch screen sends them
// around one.
void TouchAllButDown()
{
    kTouchListener.motion(nullptr, nullptr, 0, 0, wl_fixed_from_int(10), wl_fixed_from_int(10));
    kTouchListener.frame(nullptr, nullptr);
    kTouchListener.up(nullptr, nullptr, 0, 0, 0);
    kTouchListener.cancel(nullptr, nullptr);
}

// A finger put down ends the saver, and nothing else of a touch does; in
// --window, not even that.
TEST(SeatInputTest, AFingerPutDownEndsTheSaverOnlyInItsOwnMode)
{
    for (const bool endOnInput : {true, false}) {
        SCOPED_TRACE(endOnInput ? "the saver's own mode" : "--window");
        g_endOnInput = endOnInput;
        g_inputEnded = false;
        TouchAllButDown();
        EXPECT_FALSE(g_inputEnded);
        kTouchListener.down(nullptr, nullptr, 0, 0, nullptr, 0, wl_fixed_from_int(10), wl_fixed_from_int(10));
        EXPECT_EQ(g_inputEnded, endOnInput);
    }
}

}  // namespace
