// The saver window, full screen or preview: at creation it builds the
// off-screen surface and the cloth; a 33 ms timer steps the cloth and asks
// for a repaint; every paint draws a new frame off screen and copies it to
// the window in one transfer.
#include "saver/win32/saver_window.h"

#include "saver/logic/animation.h"
#include "saver/host/host.h"
#include "saver/win32/settings_store.h"


int g_windowWidth = 0;
int g_windowHeight = 0;
std::optional<MemoryDCSurface> g_memSurface;
SetTimerCall g_setTimer = SetTimer;
KillTimerCall g_killTimer = KillTimer;

static const UINT_PTR kStepTimer = 1;

// Everything that needs the screen's context, which is given back at the end.
static void StartRun(HWND hwnd)
{
    const gdi::WindowDC screen = gdi::GetDC(nullptr);
    g_memSurface.emplace(screen.Get(), g_windowWidth, g_windowHeight);
    StartAnimation(*g_memSurface, ClockSeed(), g_windowWidth, g_windowHeight);
    g_setTimer(hwnd, kStepTimer, kTickMilliseconds, StepTimerProc);
}

// Composes the next frame off screen and copies all of it to the window.
static void PaintContent(HDC target)
{
    PaintFrame();
    BitBlt(target, 0, 0, g_windowWidth, g_windowHeight, g_memSurface->Get(), 0, 0, SRCCOPY);
}

// Every paint, whatever part of the window needs it, copies a whole new frame.
static void OnPaint(HWND hwnd)
{
    const gdi::PaintDC paint = gdi::BeginPaint(hwnd);
    PaintContent(paint.Get());
}

// Runs once, when the host creates the window; ends with a frame of its own.
static void OnCreate(HWND hwnd)
{
    LoadSettings();
    RECT rect;
    GetWindowRect(hwnd, &rect);
    // A larger window is drawn in its top-left part; the rest keeps the
    // black it was erased with.
    g_windowWidth = FrameSide(rect.right - rect.left);
    g_windowHeight = FrameSide(rect.bottom - rect.top);
    StartRun(hwnd);
    OnPaint(hwnd);
}

// The mesh and the surface stay until the process ends.
static void OnDestroy(HWND hwnd)
{
    g_killTimer(hwnd, kStepTimer);
    PostQuitMessage(0);
}

void CALLBACK StepTimerProc(HWND hwnd, UINT, UINT_PTR id, DWORD)
{
    if (id != kStepTimer) return;
    StepAnimation();
    InvalidateRect(hwnd, nullptr, FALSE);
}

LRESULT WINAPI ScreenSaverProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: OnCreate(hwnd); return 0;
    case WM_PAINT: OnPaint(hwnd); return 0;
    case WM_DESTROY: OnDestroy(hwnd); return 0;
    }
    return DefScreenSaverProc(hwnd, message, wParam, lParam);
}
