/*
 * Derives a PixelFormat from a visual's masks and a depth by bit arithmetic.
 */
#include "x11/visual_format.h"

PixelFormat VisualFormat(const Visual* visual, int depth)
{
    const std::uint32_t colour = static_cast<std::uint32_t>(visual->red_mask | visual->green_mask | visual->blue_mask);
    // Shifting a 32-bit value by 32 is undefined, hence the separate case; depth 24 gives
    // 0x00FFFFFF.
    const std::uint32_t depthBits = depth >= 32 ? 0xFFFFFFFFu : (1u << depth) - 1;
    return PixelFormat{static_cast<std::uint32_t>(visual->red_mask), static_cast<std::uint32_t>(visual->green_mask),
                       static_cast<std::uint32_t>(visual->blue_mask), depthBits & ~colour};
}
