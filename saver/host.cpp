// Placeholder host until the real one lands: runs nothing.
#include "host.h"

HINSTANCE hMainInstance = nullptr;

LRESULT WINAPI DefScreenSaverProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    hMainInstance = instance;
    return 0;
}
