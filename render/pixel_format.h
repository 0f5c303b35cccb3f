// Where a 32-bit pixel keeps its red, green and blue: one mask per channel,
// as an X visual gives them (0x00FF0000, 0x0000FF00, 0x000000FF on the usual
// TrueColor visuals). A channel may be narrower or wider than 8 bits. Bits
// outside the three masks are zero, except those of the alpha mask, which
// every pixel sets: an ARGB visual's pixels are all opaque.
#pragma once

#include "render/color.h"

#include <cstdint>

struct PixelFormat {
    std::uint32_t redMask;
    std::uint32_t greenMask;
    std::uint32_t blueMask;
    std::uint32_t alphaMask = 0;
};

// COLORREF's own layout, 0x00BBGGRR: pixels in it are colours unchanged.
extern const PixelFormat kColorRefFormat;

// A canvas's byte order, red, green, blue, then an opaque alpha: the page's
// pixels, which the browser shows as they are.
extern const PixelFormat kCanvasFormat;

// The colour as a pixel of the format: each 8-bit channel scaled to its
// mask's width, rounding to nearest, and shifted into the mask's place; the
// alpha mask's bits all set.
std::uint32_t ConvertColor(COLORREF color, const PixelFormat& format);
