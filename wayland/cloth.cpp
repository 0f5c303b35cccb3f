/*
 * Keeps one process-wide cloth: a pixel vector, a surface that paints into it, and counters that
 * tell callers how far it has run. StartCloth sizes the buffer and hands the surface to the
 * animation, TickCloth advances it, and CopyCloth cuts the frame to a caller's size. The surface
 * holds a raw pointer into the vector, so the vector must not be resized while the surface exists.
 */
#include "wayland/cloth.h"

#include "saver/logic/animation.h"
#include "render/raster_surface.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// wl_shm's XRGB8888: 0x00RRGGBB in a native 32-bit word.
const PixelFormat kXrgbFormat = {0x00FF0000u, 0x0000FF00u, 0x000000FFu};

std::vector<std::uint32_t> g_pixels;           // the frame; written by painting
std::unique_ptr<RasterSurface> g_surface;      // paints into g_pixels; made by StartCloth
int g_width = 0;                               // the frame's size; set by StartCloth
int g_height = 0;
int g_ticks = 0;                               // counted by TickCloth, reset by StartCloth
unsigned g_frameNumber = 0;                    // counted by every paint

}  // namespace

int ClothWidth()
{
    return g_width;
}

int ClothHeight()
{
    return g_height;
}

void StartCloth(int width, int height, std::optional<unsigned> seed)
{
    // Drops the old surface before assign below can move the pixels it points to.
    ReleaseCloth();
    g_width = FrameSide(width);
    g_height = FrameSide(height);
    g_pixels.assign(static_cast<std::size_t>(g_width) * static_cast<std::size_t>(g_height), 0);
    g_surface = std::make_unique<RasterSurface>(g_pixels.data(), g_width, g_height,
                                                static_cast<std::size_t>(g_width) * 4, kXrgbFormat);
    StartAnimation(*g_surface, seed ? *seed : ClockSeed(), g_width, g_height);
    // An interrupted start leaves the surface in place but the frame uncounted, with the buffer
    // not yet painted by PaintFrame.
    if (g_startUpInterrupted && g_startUpInterrupted()) return;
    PaintFrame();
    ++g_frameNumber;
}

void TickCloth()
{
    TickAnimation();
    ++g_ticks;
    ++g_frameNumber;
}

int ClothTicks()
{
    return g_ticks;
}

unsigned ClothFrameNumber()
{
    // The count runs on across restarts, so a new cloth's first frame differs in number from the
    // old one's last.
    return g_surface ? g_frameNumber : 0;
}

void CopyCloth(std::uint32_t* pixels, int width, int height)
{
    const int rows = std::min(height, g_height);
    const int columns = std::min(width, g_width);
    for (int y = 0; y < height; ++y) {
        std::uint32_t* row = pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        int copied = 0;
        if (y < rows) {
            std::memcpy(row, g_pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(g_width),
                        static_cast<std::size_t>(columns) * 4);
            copied = columns;
        }
        // Blackens the rest of the row: a 5-pixel row over a 3-pixel cloth copies 3 and fills 2,
        // and a row below the cloth is filled whole.
        std::fill(row + copied, row + width, 0u);
    }
}

void ReleaseCloth()
{
    // The animation was started on this surface, so it is released first, then the surface, then
    // the pixels.
    if (g_surface) ReleaseAnimation();
    g_surface.reset();
    g_pixels.clear();
    g_width = g_height = 0;
    g_ticks = 0;
}
