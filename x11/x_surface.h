// A surface that draws through the X server: each brush is a pixel value
// of the drawable's visual, set as the GC's foreground, and each triangle
// goes as the rectangles of its pixel rows, the very rows the pixel buffer
// fills (triangle_scan.h), so the server's picture is the frame tool's.
//
// Why rows and not XFillPolygon: the core protocol fills a polygon's
// pixels (x, y) whose integer point (x, y) lies inside it, those on a left
// or top edge included; the pixel buffer fills those whose centre
// (x + 0.5, y + 0.5) lies inside, those on a right or bottom edge included.
// Half a pixel apart and with the other edges owning ties, the two differ
// along most sloped edges, and no integer corners make the server fill the
// buffer's pixels in general. A rectangle's pixels are the same under both.
//
// Rows are gathered until the foreground must change, a row directly below
// the last one and as wide joins it, and Flush sends what is gathered.
#pragma once

#include "render/brush_table.h"
#include "render/pixel_format.h"
#include "render/surface.h"

#include <X11/Xlib.h>

#include <vector>

class XSurface final : public DrawingSurface {
public:
    // Draws on width x height pixels of the drawable, of the format's
    // visual, and first fills them black, as the frame tool's buffer
    // starts. The drawable must outlive the surface.
    XSurface(Display* display, Drawable drawable, int width, int height, const PixelFormat& format);
    ~XSurface();
    XSurface(const XSurface&) = delete;
    XSurface& operator=(const XSurface&) = delete;

    BrushHandle CreateBrush(COLORREF color) override;
    BrushHandle SelectBrush(BrushHandle brush) override;
    void FillTriangle(const PixelPoint points[3]) override;
    void DeleteBrush(BrushHandle brush) override;

    // Hands the gathered rows to Xlib; they reach the server with its next
    // flush.
    void Flush();

private:
    void AddRow(int y, int left, int right);

    Display* display_;
    Drawable drawable_;
    GC gc_;
    int width_;
    int height_;
    PixelFormat format_;
    BrushTable brushes_;
    std::vector<XRectangle> rows_;   // gathered, all of the pixel rowsPixel_
    unsigned long rowsPixel_ = 0;
    unsigned long foreground_;       // the GC's
};
