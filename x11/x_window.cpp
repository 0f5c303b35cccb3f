/*
 * Opens the display, finds or makes the window to draw in, and tracks X errors for the rest of the
 * run. OpenDisplay comes first, as it installs the handler that PrepareWindow relies on when it
 * probes a window that may not exist. The handler gets no context from its caller, so it shares
 * state with the other functions through the globals below. WindowGone and XFailed report what it
 * recorded, and neither flag is cleared again.
 */
#include "x11/x_window.h"

#include "saver/logic/program_opening.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>

namespace {

Window g_watchedWindow = 0;  // the saver's window, whose errors mean it is gone; set by PrepareWindow
bool g_windowGone = false;   // the server no longer knows g_watchedWindow; set by the error handler
bool g_xFailed = false;      // an unexpected X error was printed; set by the error handler
bool g_quiet = false;        // count errors instead of printing them; set by BeginQuietErrors
int g_quietErrors = 0;       // errors counted while g_quiet

// Xlib calls this while it reads replies and events, so an error shows up some time after the
// request that caused it. The handler must not send requests itself; it only records or prints.
int HandleXError(Display* display, XErrorEvent* event)
{
    // Drawing on a destroyed window can be reported as BadDrawable rather than BadWindow, so both
    // count. The test for 0 keeps errors from matching before a window is watched.
    const bool aboutWindow = (event->error_code == BadWindow || event->error_code == BadDrawable) &&
                             g_watchedWindow != 0 && event->resourceid == g_watchedWindow;
    // Tested first, so that while quiet even an error about the watched window is only counted.
    if (g_quiet) {
        ++g_quietErrors;
    } else if (aboutWindow) {
        g_windowGone = true;
    } else {
        char text[256];
        XGetErrorText(display, event->error_code, text, sizeof text);
        char where[96];
        std::snprintf(where, sizeof where, " (request %d.%d, resource 0x%lx)", event->request_code,
                      event->minor_code, event->resourceid);
        FailProgram("corvaplexine", 1, std::string("X error: ") + text + where);
        g_xFailed = true;
    }
    // Xlib ignores the value; returning at all is what lets the program go on.
    return 0;
}

// The place and size as the user gave them, which window managers honour,
// and the edge the place counts from.
void HintGeometry(Display* display, Window window, const WindowGeometry& geometry, int x, int y)
{
    // Allocated by Xlib, since the structure may grow; without memory the window simply goes
    // without hints.
    XSizeHints* hints = XAllocSizeHints();
    if (!hints) return;
    hints->flags = USSize | (geometry.placed ? USPosition | PWinGravity : 0);
    hints->x = x;
    hints->y = y;
    hints->width = geometry.width;
    hints->height = geometry.height;
    // Indexed by fromRight, then fromBottom: "-10+20" gives [1][0], NorthEastGravity, so the
    // window manager keeps the top right corner in place when it adds a frame.
    static const int kGravity[2][2] = {{NorthWestGravity, SouthWestGravity}, {NorthEastGravity, SouthEastGravity}};
    hints->win_gravity = kGravity[geometry.fromRight][geometry.fromBottom];
    XSetWMNormalHints(display, window, hints);
    XFree(hints);
}

void MakeOwnWindow(Display* display, const WindowGeometry& geometry, SaverWindow& saver)
{
    const int screen = DefaultScreen(display);
    int x = 0, y = 0;
    // Without a place, x and y stay 0 and the position flag stays off, leaving the choice to the
    // window manager.
    if (geometry.placed)
        PlaceOnScreen(geometry, DisplayWidth(display, screen), DisplayHeight(display, screen), x, y);
    saver.window = XCreateSimpleWindow(display, RootWindow(display, screen), x, y, geometry.width, geometry.height, 0,
                                       BlackPixel(display, screen), BlackPixel(display, screen));
    saver.own = true;
    saver.width = geometry.width;
    saver.height = geometry.height;
    saver.visual = DefaultVisual(display, screen);
    saver.depth = DefaultDepth(display, screen);

    XStoreName(display, saver.window, "Corvaplexine");
    XClassHint hint = {const_cast<char*>("corvaplexine"), const_cast<char*>("Corvaplexine")};
    XSetClassHint(display, saver.window, &hint);
    HintGeometry(display, saver.window, geometry, x, y);
    // With this protocol set, a close arrives as a client message; without it the window manager
    // would typically cut the connection.
    saver.deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(display, saver.window, &saver.deleteWindow, 1);
    // Selected before mapping, or the first exposure could be missed.
    XSelectInput(display, saver.window, ExposureMask | StructureNotifyMask);
    XMapWindow(display, saver.window);
}

}  // namespace

Display* OpenDisplay(std::string& error)
{
    // Xlib takes an empty name as no name.
    const char* name = std::getenv("DISPLAY");
    if (!name || name[0] == '\0') {
        error = "cannot open the X display: DISPLAY is not set";
        return nullptr;
    }
    Display* display = XOpenDisplay(name);
    if (!display) {
        error = std::string("cannot open the X display '") + name + "'";
        return nullptr;
    }
    XSetErrorHandler(HandleXError);
    return display;
}

bool PrepareWindow(Display* display, const WhereToDraw& where, const WindowGeometry& own, SaverWindow& saver,
                   std::string& error)
{
    saver = SaverWindow{};
    saver.display = display;
    if (where.target == DrawTarget::OwnWindow) {
        MakeOwnWindow(display, own, saver);
        g_watchedWindow = saver.window;
        return true;
    }

    // An id from the user may name nothing, so the queries run quietly and a failure becomes one
    // line in error.
    saver.window = where.target == DrawTarget::RootWindow ? DefaultRootWindow(display) : where.window;
    XWindowAttributes attributes;
    BeginQuietErrors();
    const Status found = XGetWindowAttributes(display, saver.window, &attributes);
    // Listening before anything is drawn: a destruction from now on is seen.
    if (found) XSelectInput(display, saver.window, ExposureMask | StructureNotifyMask);
    // XSelectInput has no reply, so only this wait shows whether it failed, as when the window
    // vanishes just after its attributes were read.
    const int errors = EndQuietErrors(display);
    char id[32];
    std::snprintf(id, sizeof id, "0x%lx", saver.window);
    if (!found || errors != 0) {
        error = std::string("no window ") + id + " on this display";
        return false;
    }
    if (attributes.c_class == InputOnly) {
        error = std::string("window ") + id + " is InputOnly and cannot be drawn on";
        return false;
    }
    saver.width = attributes.width;
    saver.height = attributes.height;
    saver.visual = attributes.visual;
    saver.depth = attributes.depth;
    // Set only once the window is accepted, so the handler never watches one that was refused.
    g_watchedWindow = saver.window;
    return true;
}

// Also fits after a failed PrepareWindow: saver.display is set and own is false, so only the
// connection is closed. Destroying a window already gone would raise another error.
void CloseWindow(SaverWindow& saver)
{
    if (saver.own && !g_windowGone) XDestroyWindow(saver.display, saver.window);
    XCloseDisplay(saver.display);
    saver = SaverWindow{};
}

bool WindowGone()
{
    return g_windowGone;
}

bool XFailed()
{
    return g_xFailed;
}

void BeginQuietErrors()
{
    g_quiet = true;
    g_quietErrors = 0;
}

int EndQuietErrors(Display* display)
{
    // Must come before g_quiet is cleared, or errors still on their way would be printed and mark
    // the run failed.
    XSync(display, False);
    g_quiet = false;
    return g_quietErrors;
}
