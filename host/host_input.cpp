// DefScreenSaverProc: what the saver window hands on. In full screen it also
// ends the saver on user input; a preview ignores input.
#include "host.h"
#include "host_input.h"

#include <cstdlib>

static bool g_closeOnInput = false;  // full screen; set by CloseOnInput
static POINT g_startCursor;          // cursor position when the saver started; set by CloseOnInput

static const int kMoveTolerance = 4;  // pixels, horizontal plus vertical

void CloseOnInput(POINT start)
{
    g_closeOnInput = true;
    g_startCursor = start;
    ShowCursor(FALSE);
}

static void Close(HWND hwnd)
{
    PostMessageA(hwnd, WM_CLOSE, 0, 0);
}

// Opening the window sends mouse moves of its own; only a real move counts.
static void OnMouseMove(HWND hwnd, LPARAM lParam)
{
    const POINTS moved = MAKEPOINTS(lParam);
    POINT cursor = {moved.x, moved.y};
    ClientToScreen(hwnd, &cursor);
    if (std::abs(cursor.x - g_startCursor.x) + std::abs(cursor.y - g_startCursor.y) > kMoveTolerance)
        Close(hwnd);
}

// The cursor stays hidden over the saver.
static LRESULT OnSetCursor()
{
    SetCursor(nullptr);
    return TRUE;
}

static void OnActivateApp(HWND hwnd, bool active)
{
    if (!active) Close(hwnd);
}

static void OnActivate(HWND hwnd, int state)
{
    if (state == WA_INACTIVE) Close(hwnd);
}

// Full screen closes on input, then hands the message on like a preview. The
// window's end ends the process, whether it was closed or, for a preview,
// destroyed with its parent.
LRESULT WINAPI DefScreenSaverProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (g_closeOnInput) {
        switch (message) {
        case WM_SETCURSOR: return OnSetCursor();
        case WM_MOUSEMOVE: OnMouseMove(hwnd, lParam); return 0;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
        case WM_LBUTTONDOWN:
        case WM_MBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_XBUTTONDOWN:
        case WM_POWERBROADCAST: Close(hwnd); break;
        case WM_ACTIVATEAPP: OnActivateApp(hwnd, wParam != 0); break;
        case WM_ACTIVATE: OnActivate(hwnd, LOWORD(wParam)); break;
        }
    }
    if (message == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProcA(hwnd, message, wParam, lParam);
}
