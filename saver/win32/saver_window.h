// The saver window's own state, beside ScreenSaverProc (host.h): the window
// size taken at creation, the off-screen surface and the step timer.
#pragma once

#include "saver/win32/gdi_surface.h"

#include <windows.h>

#include <optional>

extern int g_windowWidth;   // saver window width in pixels, at most 16384; set at creation
extern int g_windowHeight;  // saver window height in pixels, at most 16384; set at creation
// The off-screen frame, the window's size, compatible with the screen; made
// at creation and kept until the process ends. g_memDC points at it.
extern std::optional<MemoryDCSurface> g_memSurface;

// How the saver window starts its step timer: SetTimer, or a recorder that a
// test puts in its place.
using SetTimerCall = UINT_PTR(WINAPI*)(HWND hwnd, UINT_PTR id, UINT period, TIMERPROC callback);
extern SetTimerCall g_setTimer;  // SetTimer unless a test replaced it

// How the saver window stops its step timer: KillTimer, or a recorder that a
// test puts in its place.
using KillTimerCall = BOOL(WINAPI*)(HWND hwnd, UINT_PTR id);
extern KillTimerCall g_killTimer;  // KillTimer unless a test replaced it

// Timer 1 of the saver window: one step of the cloth, then a repaint.
void CALLBACK StepTimerProc(HWND hwnd, UINT message, UINT_PTR id, DWORD time);
