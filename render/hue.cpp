// The hue wheel has six segments of 256 units; in each, one channel ramps
// while the other two stay at 0 or 255. Falling channels subtract from 511,
// 1023 and 1535 so that the last whole hue of a segment and the first of the
// next give the same colour. The hue is reduced by one turn at most, and the
// segment is chosen on the double, not on its truncation.
#include "color.h"
#include "truncate.h"

static unsigned ShadedChannel(double factor, int value)
{
    return static_cast<unsigned>(TruncToInt32(factor * value)) & 0xFF;
}

COLORREF HueToColor(double shade, double hue)
{
    double h = hue;
    if (hue < 0) h = hue + 1536;
    else if (hue >= 1536) h = hue - 1536;
    const int t = TruncToInt32(h);

    int red, green, blue;
    if (h < 256) { red = 255; green = t; blue = 0; }
    else if (h < 512) { red = 511 - t; green = 255; blue = 0; }
    else if (h < 768) { red = 0; green = 255; blue = t - 512; }
    else if (h < 1024) { red = 0; green = 1023 - t; blue = 255; }
    else if (h < 1280) { red = t - 1024; green = 0; blue = 255; }
    else { red = 255; green = 0; blue = 1535 - t; }

    const double s = (shade + 1.0) * 0.5;
    return MakeColor(ShadedChannel(s, red), ShadedChannel(s, green), ShadedChannel(s, blue));
}
