// Test helper: describes the running full-screen saver's window, found by its
// class, as "<title>|<x> <y> <width> <height>|<topmost> <tool> <popup> <visible>".
// Exits 1 when there is none.
#include <windows.h>

#include <cstdio>

int main()
{
    const HWND hwnd = FindWindowA("WindowsScreenSaverClass", nullptr);
    if (!hwnd) return 1;
    char title[64];
    GetWindowTextA(hwnd, title, sizeof title);
    RECT rect;
    GetWindowRect(hwnd, &rect);
    const LONG_PTR style = GetWindowLongPtrA(hwnd, GWL_STYLE);
    const LONG_PTR exStyle = GetWindowLongPtrA(hwnd, GWL_EXSTYLE);
    std::printf("%s|%ld %ld %ld %ld|%d %d %d %d\n", title, rect.left, rect.top, rect.right - rect.left,
                rect.bottom - rect.top, (exStyle & WS_EX_TOPMOST) != 0, (exStyle & WS_EX_TOOLWINDOW) != 0,
                (style & WS_POPUP) != 0, IsWindowVisible(hwnd) != 0);
    return 0;
}
