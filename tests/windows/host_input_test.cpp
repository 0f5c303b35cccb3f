// The host's closing on input, through DefScreenSaverProc as the saver
// window hands its messages on: what closes the full-screen saver, what
// does not, the 4-pixel threshold, an unknown starting point and the
// hidden cursor. A preview ignores all of it; its cases run in a process of
// their own (the "Preview" suite), where CloseOnInput has never been called.
#include "saver/host/host.h"
#include "saver/host/host_input.h"
#include "tests/windows/test_window.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace {

// Client area at (kLeft, kTop) on the screen: mouse positions arrive in
// client coordinates and the threshold is measured on the screen.
const int kLeft = 50;
const int kTop = 30;
const POINT kStart = {kLeft + 100, kTop + 100};  // on the screen

class HostInputTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Hidden, so that no paint waits in the queue.
        window_ = CreateTestWindow("HostInputTest", DefScreenSaverProc, WS_POPUP, kLeft, kTop, 200, 200);
        ASSERT_NE(window_, nullptr);
        PumpMessages();
    }

    // Whatever the window's end left in the queue, its quit message included.
    void TearDown() override
    {
        if (window_) DestroyWindow(window_);
        PumpMessages();
    }

    // Hands the message to the host as the saver window does, and tells
    // whether the host asked the window to close.
    bool Closes(UINT message, WPARAM wParam, LPARAM lParam)
    {
        SendMessageA(window_, message, wParam, lParam);
        MSG msg;
        return PeekMessageA(&msg, window_, WM_CLOSE, WM_CLOSE, PM_REMOVE) != FALSE;
    }

    // A mouse move to this point of the screen.
    bool MoveCloses(int x, int y) { return Closes(WM_MOUSEMOVE, 0, MAKELPARAM(x - kLeft, y - kTop)); }

    HWND window_ = nullptr;
};

// This thread's cursor display count: below 0 the cursor is hidden.
int CursorDisplayCount()
{
    const int count = ShowCursor(TRUE) - 1;
    ShowCursor(FALSE);
    return count;
}

struct MessageCase {
    const char* name;
    UINT message;
    WPARAM wParam;
    bool closes;
};

POWERBROADCAST_SETTING g_powerSetting = {};  // what a PBT_POWERSETTINGCHANGE points at

const MessageCase kMessages[] = {
    {"key", WM_KEYDOWN, 'A', true},
    {"system key", WM_SYSKEYDOWN, 'A', true},
    {"left button", WM_LBUTTONDOWN, MK_LBUTTON, true},
    {"middle button", WM_MBUTTONDOWN, MK_MBUTTON, true},
    {"right button", WM_RBUTTONDOWN, MK_RBUTTON, true},
    {"x button", WM_XBUTTONDOWN, MAKEWPARAM(MK_XBUTTON1, XBUTTON1), true},
    {"another application activated", WM_ACTIVATEAPP, FALSE, true},
    {"window deactivated", WM_ACTIVATE, WA_INACTIVE, true},
    {"suspend", WM_POWERBROADCAST, PBT_APMSUSPEND, true},
    {"this application activated", WM_ACTIVATEAPP, TRUE, false},
    {"window activated", WM_ACTIVATE, WA_ACTIVE, false},
    {"window activated by a click", WM_ACTIVATE, WA_CLICKACTIVE, false},
    {"question whether to suspend", WM_POWERBROADCAST, PBT_APMQUERYSUSPEND, false},
    {"resume by the user", WM_POWERBROADCAST, PBT_APMRESUMESUSPEND, false},
    {"automatic resume", WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC, false},
    {"battery or mains", WM_POWERBROADCAST, PBT_APMPOWERSTATUSCHANGE, false},
    {"power setting", WM_POWERBROADCAST, PBT_POWERSETTINGCHANGE, false},
};

LPARAM LParamOf(const MessageCase& c)
{
    return c.wParam == PBT_POWERSETTINGCHANGE && c.message == WM_POWERBROADCAST
               ? reinterpret_cast<LPARAM>(&g_powerSetting)
               : 0;
}

TEST_F(HostInputTest, KeysButtonsLossOfActivationAndSuspendClose)
{
    for (const MessageCase& c : kMessages) {
        CloseOnInput(kStart);
        EXPECT_EQ(Closes(c.message, c.wParam, LParamOf(c)), c.closes) << c.name;
    }
}

TEST_F(HostInputTest, MovesOfMoreThanFourPixelsHorizontalPlusVerticalClose)
{
    const struct {
        int dx, dy;
        bool closes;
    } moves[] = {
        {0, 0, false}, {4, 0, false}, {2, 2, false},  {-1, 3, false},
        {5, 0, true},  {3, 2, true},  {-2, -3, true}, {0, 5, true},
    };
    for (const auto& move : moves) {
        CloseOnInput(kStart);
        EXPECT_EQ(MoveCloses(kStart.x + move.dx, kStart.y + move.dy), move.closes)
            << "(" << move.dx << ", " << move.dy << ")";
    }
}

TEST_F(HostInputTest, WithoutAStartingPointTheFirstMoveSetsIt)
{
    CloseOnInput(std::nullopt);
    EXPECT_FALSE(MoveCloses(kLeft + 10, kTop + 10)) << "the first move";
    EXPECT_FALSE(MoveCloses(kLeft + 14, kTop + 10));
    EXPECT_FALSE(MoveCloses(kLeft + 10, kTop + 10));
    EXPECT_TRUE(MoveCloses(kLeft + 12, kTop + 13));
}

TEST_F(HostInputTest, FullScreenHidesTheCursor)
{
    CloseOnInput(kStart);
    EXPECT_LT(CursorDisplayCount(), 0);
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    SendMessageA(window_, WM_SETCURSOR, reinterpret_cast<WPARAM>(window_), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(GetCursor(), nullptr);
}

using Preview = HostInputTest;

TEST_F(Preview, ShowsTheCursorAndIgnoresInput)
{
    EXPECT_GE(CursorDisplayCount(), 0);
    SetCursor(nullptr);
    SendMessageA(window_, WM_SETCURSOR, reinterpret_cast<WPARAM>(window_), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_ARROW)) << "the class cursor";

    for (const MessageCase& c : kMessages) EXPECT_FALSE(Closes(c.message, c.wParam, LParamOf(c))) << c.name;
    EXPECT_FALSE(MoveCloses(kStart.x + 50, kStart.y + 50));
}

}  // namespace
