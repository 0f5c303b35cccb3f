// The host's saver window: its class, the two ways of creating it, and the
// message loop that runs until the window is gone.
#pragma once

#include <windows.h>

// Class and title of the full-screen and preview windows; other saver
// instances find a running one by them.
extern const char kSaverClass[];
extern const char kSaverTitle[];

// Full screen over all monitors; returns the message loop's quit code.
int RunFullScreen();

// A child filling parent's client area; returns the message loop's quit code.
int RunPreview(HWND parent);
