// The renderer's canvas on a GDI memory device context: the one owner of the
// off-screen surface. It makes a memory context and a bitmap, both
// compatible with the screen, and keeps the bitmap and the null pen
// selected for its whole life, so that fills have no outline. Brushes are
// GDI solid brushes, and a triangle is a Polygon filled with the current
// brush.
#pragma once

#include "saver/win32/gdi_handles.h"
#include "render/surface.h"

class MemoryDCSurface final : public DrawingSurface {
public:
    // A width x height surface compatible with the screen context screen
    // (the bitmap is made from it, not from the new memory context, so it
    // has the screen's colour format).
    MemoryDCSurface(HDC screen, int width, int height);
    MemoryDCSurface(const MemoryDCSurface&) = delete;
    MemoryDCSurface& operator=(const MemoryDCSurface&) = delete;

    HDC Get() const noexcept { return dc_.Get(); }
    HBITMAP BitmapHandle() const noexcept { return bitmap_.Get(); }

    BrushHandle CreateBrush(COLORREF color) override;
    BrushHandle SelectBrush(BrushHandle brush) override;
    void FillTriangle(const PixelPoint points[3]) override;
    void DeleteBrush(BrushHandle brush) override;

private:
    // Members end in reverse order: the pen and then the bitmap are selected
    // out, the bitmap, no longer selected anywhere, is deleted, and the
    // context last.
    gdi::MemoryDC dc_;
    gdi::Bitmap bitmap_;
    gdi::Selection bitmapSelection_;
    gdi::Selection penSelection_;
};
