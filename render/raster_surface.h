// A 32-bit pixel buffer that fills triangles with one solid colour and no
// outline: the native stand-in for a GDI memory bitmap.
//
// Pixels are 32 bits, row by row from the top. A surface that makes its own
// buffer holds COLORREF values (0x00BBGGRR); one drawing into a buffer it is
// given (an X image) writes that buffer's pixel format, into which each
// brush's colour is converted once, when the brush is made, by looking up
// its three channels.
// Fill rule: pixel (x, y) belongs to a triangle when its centre
// (x + 0.5, y + 0.5) lies inside it. A centre exactly on an edge belongs to
// exactly one of the two triangles that share that edge, so a mesh of
// triangles covers every pixel once, without gaps or double fills.
// Coordinates of any size are safe: everything is clipped to the buffer.
// The rule is exact while coordinates stay within +-2^28 pixels; beyond that
// edges are placed in floating point.
#pragma once

#include "render/brush_table.h"
#include "render/pixel_format.h"
#include "render/surface.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class RasterSurface final : public DrawingSurface {
public:
    // A buffer of width x height pixels, all of the background colour. The
    // brush selected at the start fills white, like a new device context's.
    RasterSurface(int width, int height, COLORREF background = 0);
    // Draws into width x height pixels that the caller owns and keeps alive:
    // each row starts pitch bytes (a multiple of 4) after the one above it.
    // The pixels are left as they are until something is drawn.
    RasterSurface(std::uint32_t* pixels, int width, int height, std::size_t pitch, const PixelFormat& format);
    RasterSurface(const RasterSurface&) = delete;
    RasterSurface& operator=(const RasterSurface&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    // The pixel as stored, in the surface's format.
    std::uint32_t Pixel(int x, int y) const { return Row(y)[x]; }
    // All pixels of a surface that made its own buffer; empty otherwise.
    const std::vector<std::uint32_t>& Pixels() const { return ownPixels_; }

    BrushHandle CreateBrush(COLORREF color) override;
    BrushHandle SelectBrush(BrushHandle brush) override;
    void FillTriangle(const PixelPoint points[3]) override;
    void DeleteBrush(BrushHandle brush) override;

private:
    void TabulateChannels(const PixelFormat& format);
    std::uint32_t PixelOf(COLORREF color) const;

    std::uint32_t* Row(int y) const
    {
        char* row = reinterpret_cast<char*>(pixels_) + static_cast<std::size_t>(y) * pitch_;
        return reinterpret_cast<std::uint32_t*>(row);
    }

    int width_;
    int height_;
    std::vector<std::uint32_t> ownPixels_;  // empty when drawing into a given buffer
    std::uint32_t* pixels_;
    std::size_t pitch_;  // bytes from one row to the next
    // Each 8-bit value of red, green and blue as a pixel of the surface's
    // format; a colour's pixel is the three of its channels or-ed together.
    std::uint32_t channelPixels_[3][256];
    BrushTable brushes_{0};  // pixels already in the surface's format
};
