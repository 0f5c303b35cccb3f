/*
 * Passes the renderer's brush and triangle calls on to GDI; a brush leaves here as a plain handle
 * and is cast back to HBRUSH when it returns.
 */
#include "saver/win32/gdi_surface.h"

MemoryDCSurface::MemoryDCSurface(HDC screen, int width, int height)
    : dc_(gdi::CreateCompatibleDC(screen)), bitmap_(gdi::CreateCompatibleBitmap(screen, width, height)),
      bitmapSelection_(gdi::SelectObject(dc_.Get(), bitmap_.Get())),
      penSelection_(gdi::SelectObject(dc_.Get(), GetStockObject(NULL_PEN)))
{
}

BrushHandle MemoryDCSurface::CreateBrush(COLORREF color)
{
    return ::CreateSolidBrush(color);
}

// Returns the brush selected before, so that the caller can select it back before deleting its
// own.
BrushHandle MemoryDCSurface::SelectBrush(BrushHandle brush)
{
    return ::SelectObject(dc_.Get(), static_cast<HBRUSH>(brush));
}

// Polygon joins the third corner to the first by itself.
void MemoryDCSurface::FillTriangle(const PixelPoint points[3])
{
    const POINT corners[3] = {
        {points[0].x, points[0].y},
        {points[1].x, points[1].y},
        {points[2].x, points[2].y},
    };
    ::Polygon(dc_.Get(), corners, 3);
}

void MemoryDCSurface::DeleteBrush(BrushHandle brush)
{
    ::DeleteObject(static_cast<HBRUSH>(brush));
}
