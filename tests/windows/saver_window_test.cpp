// The saver window on its own, with stand-ins for the host and the settings
// store: what creation builds, what a timer tick and a paint do, and the end.
#include "saver/logic/animation.h"
#include "saver/win32/gdi_surface.h"
#include "tests/support/globals_fixture.h"
#include "saver/host/host.h"
#include "render/draw_mesh.h"
#include "mesh/mesh.h"
#include "saver/win32/saver_window.h"
#include "saver/logic/settings.h"
#include "saver/win32/settings_store.h"
#include "render/surface.h"
#include "tests/windows/test_window.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cmath>
#include <vector>

// The host and the store, as far as the saver window uses them. The settings
// are whatever the test set.
HINSTANCE hMainInstance = nullptr;
LRESULT WINAPI DefScreenSaverProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(hwnd, message, wParam, lParam);
}
void LoadSettings() {}

namespace {

class SaverWindowTest : public GlobalsTest {
protected:
    void TearDown() override
    {
        if (window_) DestroyWindow(window_);
        PumpMessages();
        GlobalsTest::TearDown();
    }

    // A pop-up window of this size run by ScreenSaverProc, shown and with
    // the paint its showing asks for done.
    HWND Create(int width, int height)
    {
        window_ = CreateTestWindow("SaverWindowTest", ScreenSaverProc, WS_POPUP, 0, 0, width, height);
        ShowWindow(window_, SW_SHOWNA);
        UpdateWindow(window_);
        return window_;
    }

    std::vector<Vec3> Positions() const
    {
        std::vector<Vec3> positions;
        for (int c = 0; c < g_columnCount; ++c)
            for (int r = 0; r < g_rowCount; ++r) positions.push_back(g_columns[c][r].pos);
        return positions;
    }

    static bool Same(const std::vector<Vec3>& a, const std::vector<Vec3>& b)
    {
        for (std::size_t i = 0; i < a.size(); ++i)
            if (a[i].x != b[i].x || a[i].y != b[i].y || a[i].z != b[i].z) return false;
        return a.size() == b.size();
    }

    static bool NeedsPaint(HWND hwnd) { return GetUpdateRect(hwnd, nullptr, FALSE) != FALSE; }

    HWND window_ = nullptr;
};

struct CreationCase {
    int width, height, size;      // the window and the Size setting
    int drawnWidth, drawnHeight;  // the frame: the window, at most 16384 on a side
    double cellSize;
    int columns, rows;
};

// Window sizes the saver meets, full screen and in the preview box, and
// windows at and beyond the largest side drawn: a wall of three 8K screens
// is 23040 wide. Beyond it, the frame is drawn at 16384 in the top-left part
// (the rows below are few, to keep the test's frames small).
const CreationCase kCreationCases[] = {
    {1920, 1080, 6, 1920, 1080, 320.0, 9, 6},
    {1366, 768, 6, 1366, 768, 1366 / 6.0, 9, 6},
    {1920, 1080, 100, 1920, 1080, 19.2, 103, 59},
    {152, 112, 6, 152, 112, 152 / 6.0, 9, 7},
    {16384, 120, 100, 16384, 120, 163.84, 103, 3},
    {16385, 120, 100, 16384, 120, 163.84, 103, 3},
    {23040, 120, 6, 16384, 120, 16384 / 6.0, 9, 3},
    {120, 17000, 6, 120, 16384, 20.0, 9, 822},
};

TEST_F(SaverWindowTest, CreationBuildsSurfaceAndMeshForTheWindowSize)
{
    for (const CreationCase& c : kCreationCases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << ", Size " << c.size);
        ResetSettings();
        g_size = c.size;
        g_rollStep = 0;
        ASSERT_NE(Create(c.width, c.height), nullptr);
        RECT window;
        GetWindowRect(window_, &window);
        ASSERT_EQ(window.right - window.left, c.width) << "the window as made";
        ASSERT_EQ(window.bottom - window.top, c.height) << "the window as made";

        EXPECT_EQ(g_windowWidth, c.drawnWidth);
        EXPECT_EQ(g_windowHeight, c.drawnHeight);
        EXPECT_DOUBLE_EQ(g_cellSize, c.cellSize);
        EXPECT_EQ(g_columnCount, c.columns);
        EXPECT_EQ(g_rowCount, c.rows);

        BITMAP bitmap{};
        ASSERT_TRUE(g_memSurface);
        EXPECT_EQ(g_memDC, &*g_memSurface);
        GetObjectA(g_memSurface->BitmapHandle(), sizeof(bitmap), &bitmap);
        EXPECT_EQ(bitmap.bmWidth, c.drawnWidth);
        EXPECT_EQ(bitmap.bmHeight, c.drawnHeight);
        const HDC dc = g_memSurface->Get();
        EXPECT_EQ(GetCurrentObject(dc, OBJ_BITMAP), g_memSurface->BitmapHandle());
        EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), GetStockObject(NULL_PEN));
        DestroyWindow(window_);
        window_ = nullptr;
    }
}

TEST_F(SaverWindowTest, CreationEndsWithAPaintOfItsOwn)
{
    ResetSettings();
    window_ = CreateTestWindow("SaverWindowCreation", ScreenSaverProc, WS_POPUP, 0, 0, 320, 240);
    ASSERT_NE(window_, nullptr);
    // The start is a whole multiple of 15.36; the one paint has added 0.5.
    const double steps = (g_hueOffset - 0.5) / 15.36;
    EXPECT_NEAR(steps, std::round(steps), 1e-9);
}

TEST_F(SaverWindowTest, TimerOneStepsAndInvalidatesOtherTimersDoNothing)
{
    ResetSettings();
    ASSERT_NE(Create(320, 240), nullptr);
    ValidateRect(window_, nullptr);
    const std::vector<Vec3> before = Positions();

    StepTimerProc(window_, WM_TIMER, 2, 0);
    EXPECT_TRUE(Same(Positions(), before));
    EXPECT_FALSE(NeedsPaint(window_));

    StepTimerProc(window_, WM_TIMER, 1, 0);
    EXPECT_FALSE(Same(Positions(), before));
    EXPECT_TRUE(NeedsPaint(window_));
}

TEST_F(SaverWindowTest, PaintAdvancesHueAndAngleAndValidates)
{
    ResetSettings();
    ASSERT_NE(Create(320, 240), nullptr);
    const double hue = g_hueOffset;
    const double angle = g_rollAngle;
    InvalidateRect(window_, nullptr, FALSE);
    UpdateWindow(window_);
    EXPECT_DOUBLE_EQ(g_hueOffset, std::fmod(hue + 0.5, 1536.0));
    EXPECT_NEAR(g_rollAngle, std::fmod(angle + g_rollStep, 6.2831852), 1e-12);
    EXPECT_FALSE(NeedsPaint(window_));
}

// What the window asked of SetTimer, passed on so the timer still runs.
struct TimerRequest {
    HWND hwnd;
    UINT_PTR id;
    UINT period;
    TIMERPROC callback;
};
std::vector<TimerRequest> g_timerRequests;  // every SetTimer call of the window; filled by RecordSetTimer

UINT_PTR WINAPI RecordSetTimer(HWND hwnd, UINT_PTR id, UINT period, TIMERPROC callback)
{
    g_timerRequests.push_back({hwnd, id, period, callback});
    return SetTimer(hwnd, id, period, callback);
}

TEST_F(SaverWindowTest, CreationStartsTimerOneAt33MillisecondsWithTheStepCallback)
{
    ResetSettings();
    g_timerRequests.clear();
    g_setTimer = RecordSetTimer;
    const HWND hwnd = Create(320, 240);
    g_setTimer = SetTimer;
    ASSERT_NE(hwnd, nullptr);
    ASSERT_EQ(g_timerRequests.size(), 1u);
    EXPECT_EQ(g_timerRequests[0].hwnd, hwnd);
    EXPECT_EQ(g_timerRequests[0].id, 1u);
    EXPECT_EQ(g_timerRequests[0].period, 33u);
    EXPECT_EQ(g_timerRequests[0].callback, StepTimerProc);
}

// What the window asked of KillTimer, and whether it stopped a timer.
struct TimerKill {
    HWND hwnd;
    UINT_PTR id;
    BOOL stopped;
};
std::vector<TimerKill> g_timerKills;  // every KillTimer call of the window; filled by RecordKillTimer

BOOL WINAPI RecordKillTimer(HWND hwnd, UINT_PTR id)
{
    const BOOL stopped = KillTimer(hwnd, id);
    g_timerKills.push_back({hwnd, id, stopped});
    return stopped;
}

TEST_F(SaverWindowTest, DestructionStopsTimerOneAndPostsQuit)
{
    ResetSettings();
    const HWND hwnd = Create(320, 240);
    ASSERT_NE(hwnd, nullptr);
    g_timerKills.clear();
    g_killTimer = RecordKillTimer;
    DestroyWindow(hwnd);
    g_killTimer = KillTimer;
    window_ = nullptr;
    ASSERT_EQ(g_timerKills.size(), 1u);
    EXPECT_EQ(g_timerKills[0].hwnd, hwnd);
    EXPECT_EQ(g_timerKills[0].id, 1u);
    EXPECT_TRUE(g_timerKills[0].stopped) << "timer 1 was running until then";
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 0u);
}

}  // namespace
