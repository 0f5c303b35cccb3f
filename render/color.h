// Colours are Windows COLORREF values: 0x00BBGGRR, red in the low byte,
// green in bits 8-15, blue in bits 16-23, the top byte zero. The typedef is
// the one windows.h makes, so both may be seen in one translation unit.
#pragma once

#include <cstdint>

#ifdef _WIN32
typedef unsigned long COLORREF;
#else
typedef std::uint32_t COLORREF;
#endif

inline unsigned RedOf(COLORREF c) { return c & 0xFF; }
inline unsigned GreenOf(COLORREF c) { return (c >> 8) & 0xFF; }
inline unsigned BlueOf(COLORREF c) { return (c >> 16) & 0xFF; }

inline COLORREF MakeColor(unsigned red, unsigned green, unsigned blue)
{
    return (red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16);
}

// A position on the 1536-step hue wheel (red 0, yellow 256, green 512,
// cyan 768, blue 1024, magenta 1280), shaded by shade in [-1, 1]: -1 is
// black, 0 half strength, 1 full strength.
COLORREF HueToColor(double shade, double hue);

// HueToColor in its two halves, for a caller that shades one hue more than
// once: the wheel's channels at full strength, 0 to 255 for a hue within
// one turn of the wheel, and those channels shaded into a colour.
// HueToColor(shade, hue) is ShadeWheelColor(shade, WheelColorOf(hue)).
struct WheelColor {
    int red, green, blue;
};
WheelColor WheelColorOf(double hue);
COLORREF ShadeWheelColor(double shade, const WheelColor& wheel);
