// What a window shows, read back from the X server as a picture.
#pragma once

#include "tests/posix/pictures.h"

#include <X11/Xlib.h>

// The window's contents; empty if it cannot be read.
Picture CaptureWindow(Display* display, Window window);

// The top-left width x height of the window, for one larger than the screen.
Picture CaptureTopLeft(Display* display, Window window, int width, int height);

// The picture as a window of the visual and depth shows it, read back as
// CaptureWindow reads it: with fewer bits a channel (a 16-bit screen), only
// the top bits of each colour are left.
Picture AsShownOn(const Picture& picture, const Visual* visual, int depth);
