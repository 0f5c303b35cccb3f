// The pixel format of a TrueColor visual at a depth.
#pragma once

#include "render/pixel_format.h"

#include <X11/Xlib.h>

// The visual's channel masks, and as alpha the other bits of the depth
// (those of a depth-32 ARGB visual), so that every pixel is opaque to a
// compositing manager.
PixelFormat VisualFormat(const Visual* visual, int depth);
