#include "x11/draw_path.h"

namespace {

// Bits a pixel of this depth takes in an image on this server; 0 if the
// server has no format for the depth.
int BitsPerPixel(Display* display, int depth)
{
    int count = 0;
    XPixmapFormatValues* formats = XListPixmapFormats(display, &count);
    int bits = 0;
    for (int i = 0; i < count; ++i)
        if (formats[i].depth == depth) bits = formats[i].bits_per_pixel;
    if (formats) XFree(formats);
    return bits;
}

}  // namespace

// Where the line lies: the image, wherever it can be drawn. The server must
// fill the pixel buffer's own rows (x_surface.h), one rectangle or more per
// triangle and pixel row, into a pixmap that it then copies whole: on a
// server that draws in memory (Xvfb, or Xorg without acceleration) that is
// a whole frame written and then copied, where the image costs one copy,
// and it costs more at every Size. At 1920 x 1080 under Xvfb, own + X:
// Size 6, image 4.7-4.9 %, server 7.1 % of a core; Size 37, image 5.0-6.9 %,
// server 19.5-20.0 % (docs/performance.md). Only pixels that are not 32 bits, which the pixel
// buffer does not draw, go through the server.
DrawPath ChooseDrawPath(Display* display, int depth)
{
    return BitsPerPixel(display, depth) == 32 ? DrawPath::Image : DrawPath::Server;
}
