// The pixel buffer stores each row of a triangle (triangle_scan.h) in a few
// stores.
#include "render/raster_surface.h"

#include "render/triangle_scan.h"

#include <cstring>

namespace {

// Four pixels as one 16-byte value, a vector type of GCC and Clang: it is
// stored in one store (SSE2, WebAssembly SIMD) where two 64-bit halves in an
// array would not be joined into one by Clang for WebAssembly.
typedef std::uint32_t PixelGroup __attribute__((vector_size(16)));

// The count (at least 1) pixels from first on, in a few stores whatever
// the count: a span is one row of a triangle, short and one of many. Pairs
// and groups of four pixels are stored, the last one overlapping the one
// before it, rather than pixel by pixel.
inline void FillSpan(std::uint32_t* first, std::int64_t count, std::uint32_t color)
{
    if (count < 4) {
        if (count == 1) {
            *first = color;
            return;
        }
        const std::uint64_t pair = color * std::uint64_t{0x0000000100000001};
        std::memcpy(first, &pair, sizeof pair);
        std::memcpy(first + count - 2, &pair, sizeof pair);
        return;
    }
    const PixelGroup group = {color, color, color, color};
    std::memcpy(first, &group, sizeof group);
    for (std::int64_t i = 4; i < count - 4; i += 4) std::memcpy(first + i, &group, sizeof group);
    std::memcpy(first + count - 4, &group, sizeof group);
}

}  // namespace

RasterSurface::RasterSurface(int width, int height, COLORREF background)
    : width_(width),
      height_(height),
      ownPixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), background),
      pixels_(ownPixels_.data()),
      pitch_(static_cast<std::size_t>(width) * sizeof(std::uint32_t))
{
    TabulateChannels(kColorRefFormat);
}

RasterSurface::RasterSurface(std::uint32_t* pixels, int width, int height, std::size_t pitch,
                             const PixelFormat& format)
    : width_(width), height_(height), pixels_(pixels), pitch_(pitch)
{
    TabulateChannels(format);
}

// ConvertColor places each channel under its own mask, apart from the
// others, and sets the alpha bits in every pixel: so the pixel of a colour is
// exactly the or of the pixels of its three channels alone.
void RasterSurface::TabulateChannels(const PixelFormat& format)
{
    for (unsigned value = 0; value < 256; ++value) {
        channelPixels_[0][value] = ConvertColor(MakeColor(value, 0, 0), format);
        channelPixels_[1][value] = ConvertColor(MakeColor(0, value, 0), format);
        channelPixels_[2][value] = ConvertColor(MakeColor(0, 0, value), format);
    }
    brushes_ = BrushTable(PixelOf(0x00FFFFFF));
}

std::uint32_t RasterSurface::PixelOf(COLORREF color) const
{
    return channelPixels_[0][RedOf(color)] | channelPixels_[1][GreenOf(color)] | channelPixels_[2][BlueOf(color)];
}

BrushHandle RasterSurface::CreateBrush(COLORREF color)
{
    return brushes_.Create(PixelOf(color));
}

BrushHandle RasterSurface::SelectBrush(BrushHandle brush)
{
    return brushes_.Select(brush);
}

void RasterSurface::DeleteBrush(BrushHandle brush)
{
    brushes_.Delete(brush);
}

void RasterSurface::FillTriangle(const PixelPoint points[3])
{
    // Copies, not references to members: a store into the pixels might
    // otherwise be taken to change them, and they would be read again for
    // every row.
    const std::uint32_t color = brushes_.Current();
    char* const pixels = reinterpret_cast<char*>(pixels_);
    const std::size_t pitch = pitch_;
    auto fill = [pixels, pitch, color](std::int64_t y, std::int64_t left, std::int64_t right) {
        if (left > right) return;
        std::uint32_t* row = reinterpret_cast<std::uint32_t*>(pixels + static_cast<std::size_t>(y) * pitch);
        FillSpan(row + left, right - left + 1, color);
    };
    ScanTriangle(points, width_, height_, fill);
}
