// A 32-bit pixel buffer that fills triangles with one solid colour and no
// outline: the native stand-in for a GDI memory bitmap.
//
// Pixels hold COLORREF values (0x00BBGGRR), row by row from the top.
// Fill rule: pixel (x, y) belongs to a triangle when its centre
// (x + 0.5, y + 0.5) lies inside it. A centre exactly on an edge belongs to
// exactly one of the two triangles that share that edge, so a mesh of
// triangles covers every pixel once, without gaps or double fills.
// Coordinates of any size are safe: everything is clipped to the buffer.
// The rule is exact while coordinates stay within +-2^28 pixels; beyond that
// edges are placed in floating point.
#pragma once

#include "surface.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class RasterSurface : public DrawingSurface {
public:
    // A buffer of width x height pixels, all of the background colour. The
    // brush selected at the start fills white, like a new device context's.
    RasterSurface(int width, int height, COLORREF background = 0);

    int Width() const { return width_; }
    int Height() const { return height_; }
    COLORREF Pixel(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
    const std::vector<std::uint32_t>& Pixels() const { return pixels_; }

    BrushHandle CreateBrush(COLORREF color) override;
    BrushHandle SelectBrush(BrushHandle brush) override;
    void FillTriangle(const PixelPoint points[3]) override;
    void DeleteBrush(BrushHandle brush) override;

private:
    // Brushes are slots of a small table; a handle is the slot number + 1,
    // and slot 0 is the stock white brush.
    static BrushHandle HandleOf(std::size_t slot);
    static std::size_t SlotOf(BrushHandle brush);

    void FillSpan(int y, std::int64_t left, std::int64_t right, std::uint32_t color);

    int width_;
    int height_;
    std::vector<std::uint32_t> pixels_;
    std::vector<std::uint32_t> brushColors_;
    std::vector<std::size_t> freeSlots_;
    std::size_t current_ = 0;
};
