// The host's saver window: its class, the two ways of creating it, and the
// message loop that runs until the window is gone.
#pragma once

#include <windows.h>

// Class of the full-screen and preview windows; another saver instance
// finds a running one by it.
extern const char kSaverClass[];

// Full screen over all monitors; returns the message loop's quit code.
int RunFullScreen();

// A child filling parent's client area; returns the message loop's quit code.
int RunPreview(HWND parent);
