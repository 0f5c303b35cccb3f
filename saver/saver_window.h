// The saver window's own state, beside ScreenSaverProc (host.h): the window
// size taken at creation, the off-screen bitmap and the step timer.
#pragma once

#include "gdi_handles.h"

#include <windows.h>

extern int g_windowWidth;       // saver window width in pixels; set at creation
extern int g_windowHeight;      // saver window height in pixels; set at creation
extern gdi::Bitmap g_memBitmap;  // off-screen frame, selected into g_memDC's context for the whole run

// Timer 1 of the saver window: one step of the cloth, then a repaint.
void CALLBACK StepTimerProc(HWND hwnd, UINT message, UINT_PTR id, DWORD time);
