// What the renderer needs of a canvas: solid brushes and triangle fills with
// no outline. The Windows saver binds it to GDI on a memory device context;
// natively a pixel buffer or a recorder stands in.
//
// Member names avoid windowsx.h's SelectBrush/DeleteBrush macros only as
// long as that header is never included; it is not.
#pragma once

#include "render/color.h"

#include <cstdint>

typedef void* BrushHandle;  // nullptr means no brush

struct PixelPoint {
    std::int32_t x;
    std::int32_t y;
};

class DrawingSurface {
public:
    // A brush filling with exactly this colour, or nullptr on failure.
    virtual BrushHandle CreateBrush(COLORREF color) = 0;
    // Makes the brush current and returns the one it replaces.
    virtual BrushHandle SelectBrush(BrushHandle brush) = 0;
    // Fills the triangle with the current brush, without an outline.
    virtual void FillTriangle(const PixelPoint points[3]) = 0;
    // Destroys a brush that is not selected.
    virtual void DeleteBrush(BrushHandle brush) = 0;

protected:
    ~DrawingSurface() = default;
};

extern DrawingSurface* g_memDC;  // the off-screen surface the cloth is drawn on
