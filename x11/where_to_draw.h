// Where the saver draws, chosen as xscreensaver's display modes choose it;
// the first match wins:
//   1. --window-id ID: that window;
//   2. the environment variable XSCREENSAVER_WINDOW: the window it names
//      (the daemon starts a display mode as "prog --root" with it set);
//   3. --root: the root window;
//   4. otherwise a window of the saver's own.
// Window ids are decimal or 0x-hex.
#pragma once

#include <string>

enum class DrawTarget { GivenWindow, RootWindow, OwnWindow };

struct WhereToDraw {
    DrawTarget target = DrawTarget::OwnWindow;
    unsigned long window = 0;  // the given window's id
};

// A window id from 1 to 0xFFFFFFFF, in decimal or with 0x (or 0X) in hex.
// Exported for the tests, which read its table of ids without a display;
// ChooseWhereToDraw reads both of its ids with it.
bool ParseWindowId(const std::string& text, unsigned long& id);

// Chooses from the --window-id value and XSCREENSAVER_WINDOW (each null when
// absent; an empty variable counts as absent) and whether --root was given.
// An id that does not parse gives false and one line in error.
bool ChooseWhereToDraw(const char* windowIdOption, const char* environmentWindow, bool root, WhereToDraw& where,
                       std::string& error);
