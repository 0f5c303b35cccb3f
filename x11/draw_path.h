// Which way the saver draws its frames (frame_buffer.h), chosen by what
// each costs the saver and the X server together.
#pragma once

#include <X11/Xlib.h>

enum class DrawPath { Image, Server };

// The way for a window of this depth.
DrawPath ChooseDrawPath(Display* display, int depth);
