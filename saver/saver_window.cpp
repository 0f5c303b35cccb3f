// Placeholder saver window until the real one lands.
#include "host.h"

LRESULT WINAPI ScreenSaverProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefScreenSaverProc(hwnd, message, wParam, lParam);
}
