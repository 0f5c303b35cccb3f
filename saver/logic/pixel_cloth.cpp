/*
 * Holds one frame's pixels and a surface that draws into them, and runs the animation over the
 * pair. Starting allocates the buffer, wraps it and hands the surface to the animation. Ticking
 * and releasing reach the animation only while g_clothSurface is set.
 */
#include "saver/logic/pixel_cloth.h"

#include "saver/logic/animation.h"
#include "render/raster_surface.h"

#include <cstdlib>
#include <optional>

std::uint32_t* g_clothPixels = nullptr;
int g_clothWidth = 0;
int g_clothHeight = 0;

namespace {

std::optional<RasterSurface> g_clothSurface;  // draws into g_clothPixels; made by StartPixelCloth

}  // namespace

bool StartPixelCloth(int width, int height, unsigned seed, const PixelFormat& format)
{
    ReleasePixelCloth();
    if (width < 1 || height < 1 || width > kMaxFrameSide || height > kMaxFrameSide) return false;
    // All black, as a surface's own buffer starts.
    g_clothPixels = static_cast<std::uint32_t*>(
        std::calloc(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), sizeof(std::uint32_t)));
    if (!g_clothPixels) return false;
    g_clothWidth = width;
    g_clothHeight = height;
    // The row length is in bytes: 640 pixels make 2560.
    g_clothSurface.emplace(g_clothPixels, width, height, static_cast<std::size_t>(width) * sizeof(std::uint32_t),
                           format);
    StartAnimation(*g_clothSurface, seed, width, height);
    if (!g_startUpInterrupted || !g_startUpInterrupted()) PaintFrame();
    return true;
}

void TickPixelCloth()
{
    if (g_clothSurface) TickAnimation();
}

void ReleasePixelCloth()
{
    // The animation draws on the surface and the surface into the pixels, so they go in reverse
    // order of their making.
    if (g_clothSurface) ReleaseAnimation();
    g_clothSurface.reset();
    std::free(g_clothPixels);
    g_clothPixels = nullptr;
    g_clothWidth = g_clothHeight = 0;
}
