// The X side of the saver: the connection, the window it draws in and what
// it hears about that window.
//
// Xlib reports protocol errors asynchronously through one handler for the
// whole process, whose default prints and exits. Ours instead remembers an
// error that names the saver's window (it was destroyed under us, which is a
// normal way to end) and prints any other once, marking the run failed.
#pragma once

#include "x11/where_to_draw.h"
#include "x11/window_geometry.h"

#include <X11/Xlib.h>

#include <string>

struct SaverWindow {
    Display* display = nullptr;
    Window window = 0;
    bool own = false;  // made here, so destroyed here
    int width = 0;
    int height = 0;
    Visual* visual = nullptr;
    int depth = 0;
    Atom deleteWindow = 0;  // WM_DELETE_WINDOW: the window manager's close on our own window
};

// Opens the display named by DISPLAY and installs the error handler. Null,
// with one line in error, when DISPLAY is not set or no server answers.
Display* OpenDisplay(std::string& error);

// Finds the given or root window, or makes and maps our own titled
// "Corvaplexine" of the geometry's size (at its place, if it has one), and
// listens for its exposures, size changes and destruction. False, with one
// line in error, when the given window does not exist or is InputOnly.
bool PrepareWindow(Display* display, const WhereToDraw& where, const WindowGeometry& own, SaverWindow& saver,
                   std::string& error);

// Destroys our own window unless it is already gone, and closes the display.
void CloseWindow(SaverWindow& saver);

// True once the server has said the saver's window no longer exists.
bool WindowGone();

// True once the server has reported any other error.
bool XFailed();

// Errors reported from now until EndQuietErrors are counted instead of
// printed: for requests that may fail, such as attaching shared memory.
void BeginQuietErrors();
// Waits for the server to answer what was sent and returns how many errors
// came back since BeginQuietErrors.
int EndQuietErrors(Display* display);
