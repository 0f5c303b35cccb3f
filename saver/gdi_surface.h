// The renderer's canvas on a GDI memory device context, which it owns:
// brushes are GDI solid brushes, and a triangle is a Polygon filled with the
// current brush and outlined with the current pen (the saver selects the
// null pen, so there is no outline).
#pragma once

#include "gdi_handles.h"
#include "surface.h"

#include <utility>

class MemoryDCSurface final : public DrawingSurface {
public:
    MemoryDCSurface() = default;
    explicit MemoryDCSurface(gdi::MemoryDC dc) : dc_(std::move(dc)) {}

    HDC Get() const noexcept { return dc_.Get(); }

    BrushHandle CreateBrush(COLORREF color) override;
    BrushHandle SelectBrush(BrushHandle brush) override;
    void FillTriangle(const PixelPoint points[3]) override;
    void DeleteBrush(BrushHandle brush) override;

private:
    gdi::MemoryDC dc_;
};
