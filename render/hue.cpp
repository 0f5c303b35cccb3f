// The hue wheel has six segments of 256 units; in each, one channel ramps
// while the other two stay at 0 or 255. Falling channels subtract from 511,
// 1023 and 1535 so that the last whole hue of a segment and the first of the
// next give the same colour. The hue is reduced by one turn at most, and the
// segment is chosen on the double, not on its truncation.
#include "render/color.h"
#include "render/truncate.h"

static unsigned ShadedChannel(double factor, int value)
{
    return static_cast<unsigned>(TruncToInt32(factor * value)) & 0xFF;
}

WheelColor WheelColorOf(double hue)
{
    double h = hue;
    if (hue < 0) h = hue + 1536;
    else if (hue >= 1536) h = hue - 1536;
    const int t = TruncToInt32(h);

    if (h < 256) return WheelColor{255, t, 0};
    if (h < 512) return WheelColor{511 - t, 255, 0};
    if (h < 768) return WheelColor{0, 255, t - 512};
    if (h < 1024) return WheelColor{0, 1023 - t, 255};
    if (h < 1280) return WheelColor{t - 1024, 0, 255};
    return WheelColor{255, 0, 1535 - t};
}

COLORREF ShadeWheelColor(double shade, const WheelColor& wheel)
{
    const double s = (shade + 1.0) * 0.5;
    return MakeColor(ShadedChannel(s, wheel.red), ShadedChannel(s, wheel.green), ShadedChannel(s, wheel.blue));
}

COLORREF HueToColor(double shade, double hue)
{
    return ShadeWheelColor(shade, WheelColorOf(hue));
}
