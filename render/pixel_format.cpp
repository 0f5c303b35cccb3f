#include "render/pixel_format.h"

const PixelFormat kColorRefFormat = {0x000000FF, 0x0000FF00, 0x00FF0000};
const PixelFormat kCanvasFormat = {0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000};

namespace {

// The 8-bit value placed under the mask: a mask of n contiguous bits takes
// value * (2^n - 1) / 255, rounded, so 0 and 255 map to none and all of its bits.
std::uint32_t PlaceChannel(unsigned value, std::uint32_t mask)
{
    if (mask == 0) return 0;
    int shift = 0;
    while (((mask >> shift) & 1u) == 0) ++shift;
    const std::uint64_t top = mask >> shift;
    const std::uint64_t scaled = (value * top + 127) / 255;
    return static_cast<std::uint32_t>(scaled << shift) & mask;
}

}  // namespace

std::uint32_t ConvertColor(COLORREF color, const PixelFormat& format)
{
    return PlaceChannel(RedOf(color), format.redMask) | PlaceChannel(GreenOf(color), format.greenMask) |
           PlaceChannel(BlueOf(color), format.blueMask) | format.alphaMask;
}

