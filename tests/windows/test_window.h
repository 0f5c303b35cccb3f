// Windows of the tests' own: a class of the given procedure registered and
// a window of it made in one call, and the pump that hands this thread's
// waiting messages to their windows.
#pragma once

#include <windows.h>

// A window of the class named className, which is registered with this
// procedure and the arrow cursor on first use (a second registration of
// the same name fails harmlessly). Null if the window cannot be made.
inline HWND CreateTestWindow(const char* className, WNDPROC procedure, DWORD style, int x, int y, int width,
                             int height)
{
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.lpszClassName = className;
    RegisterClassA(&windowClass);
    return CreateWindowA(className, "", style, x, y, width, height, nullptr, nullptr, windowClass.hInstance,
                         nullptr);
}

// Dispatches every message now waiting for this thread; a quit message is
// taken off the queue with the rest.
inline void PumpMessages()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}
