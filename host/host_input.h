// Closing the full-screen saver on user input, in DefScreenSaverProc (host.h).
#pragma once

#include <windows.h>

// From now on DefScreenSaverProc closes the window on a key, a mouse button,
// the cursor moving more than 4 pixels away from start, loss of activation or
// a power event, and hides the cursor. Only the full-screen saver calls it.
void CloseOnInput(POINT start);
