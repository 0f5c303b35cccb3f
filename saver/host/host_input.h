// Closing the full-screen saver on user input, in DefScreenSaverProc (host.h).
#pragma once

#include <windows.h>

#include <optional>

// From now on DefScreenSaverProc closes the window on a key, a mouse button,
// the cursor moving more than 4 pixels (horizontal plus vertical) away from
// start, loss of activation or a suspend, and hides the cursor. Without a
// start (the cursor's position could not be read) the first mouse move sets
// it. Only the full-screen saver calls it.
void CloseOnInput(std::optional<POINT> start);
