// DefScreenSaverProc: what the saver window hands on. In full screen it also
// ends the saver on user input; a preview ignores input.
#include "saver/host/host.h"
#include "saver/host/host_input.h"

#include <cstdlib>

static bool g_closeOnInput = false;        // full screen; set by CloseOnInput
static std::optional<POINT> g_startCursor;  // cursor position at the start, or at the first move; set by CloseOnInput

static const int kMoveTolerance = 4;  // pixels, horizontal plus vertical

void CloseOnInput(std::optional<POINT> start)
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
// When the start is unknown, the first move, wherever it is, becomes it.
static void OnMouseMove(HWND hwnd, LPARAM lParam)
{
    const POINTS moved = MAKEPOINTS(lParam);
    POINT cursor = {moved.x, moved.y};
    ClientToScreen(hwnd, &cursor);
    if (!g_startCursor) {
        g_startCursor = cursor;
        return;
    }
    if (std::abs(cursor.x - g_startCursor->x) + std::abs(cursor.y - g_startCursor->y) > kMoveTolerance)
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

// A suspend ends the saver. The other power events (a resume, a switch
// between battery and mains, a changed power setting, the question whether
// to suspend) come without anyone at the machine, and a resume follows a
// suspend that has already ended it.
static void OnPowerBroadcast(HWND hwnd, WPARAM event)
{
    if (event == PBT_APMSUSPEND) Close(hwnd);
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
        case WM_XBUTTONDOWN: Close(hwnd); break;
        case WM_POWERBROADCAST: OnPowerBroadcast(hwnd, wParam); break;
        case WM_ACTIVATEAPP: OnActivateApp(hwnd, wParam != 0); break;
        case WM_ACTIVATE: OnActivate(hwnd, LOWORD(wParam)); break;
        }
    }
    if (message == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProcA(hwnd, message, wParam, lParam);
}
