/*
 * Gathers triangles as one-colour batches of rectangles and sends each batch with a single fill
 * request. Brushes hold colours already converted to pixel values, so drawing needs no conversion.
 * FillTriangle flushes only when the pixel changes, so the caller must call Flush after the last
 * triangle of a picture.
 */
#include "x11/x_surface.h"

#include "render/triangle_scan.h"

XSurface::XSurface(Display* display, Drawable drawable, int width, int height, const PixelFormat& format)
    : display_(display),
      drawable_(drawable),
      gc_(XCreateGC(display, drawable, 0, nullptr)),
      width_(width),
      height_(height),
      format_(format),
      brushes_(ConvertColor(0x00FFFFFF, format)),
      foreground_(ConvertColor(0, format))
{
    XSetForeground(display_, gc_, foreground_);
    XFillRectangle(display_, drawable_, gc_, 0, 0, width, height);
}

// Needs the display still open, so the surface must be destroyed before the connection is closed.
// Rows still gathered are not sent.
XSurface::~XSurface()
{
    XFreeGC(display_, gc_);
}

BrushHandle XSurface::CreateBrush(COLORREF color)
{
    return brushes_.Create(ConvertColor(color, format_));
}

BrushHandle XSurface::SelectBrush(BrushHandle brush)
{
    return brushes_.Select(brush);
}

void XSurface::DeleteBrush(BrushHandle brush)
{
    brushes_.Delete(brush);
}

void XSurface::FillTriangle(const PixelPoint points[3])
{
    const unsigned long pixel = brushes_.Current();
    // The gathered rows carry no colour of their own, so they must go out before rowsPixel_
    // changes.
    if (pixel != rowsPixel_ && !rows_.empty()) Flush();
    rowsPixel_ = pixel;
    ScanTriangle(points, width_, height_, [this](std::int64_t y, std::int64_t left, std::int64_t right) {
        if (left <= right) AddRow(static_cast<int>(y), static_cast<int>(left), static_cast<int>(right));
    });
}

// Spans lie within the surface, at most kMaxFrameSide on a side, so they
// fit XRectangle's 16-bit fields.
void XSurface::AddRow(int y, int left, int right)
{
    // Both ends are included: left 3 and right 5 make a width of 3.
    const unsigned short width = static_cast<unsigned short>(right - left + 1);
    if (!rows_.empty()) {
        XRectangle& last = rows_.back();
        // A rectangle at y 10 with height 2 covers rows 10 and 11, so only row 12 can extend it.
        if (last.x == left && last.width == width && last.y + last.height == y) {
            ++last.height;
            return;
        }
    }
    rows_.push_back(XRectangle{static_cast<short>(left), static_cast<short>(y), width, 1});
}

void XSurface::Flush()
{
    if (rows_.empty()) return;
    // foreground_ mirrors the GC, which saves a request when the pixel is unchanged; any other
    // change to the GC's foreground must update it too.
    if (rowsPixel_ != foreground_) {
        XSetForeground(display_, gc_, rowsPixel_);
        foreground_ = rowsPixel_;
    }
    XFillRectangles(display_, drawable_, gc_, rows_.data(), static_cast<int>(rows_.size()));
    rows_.clear();
}
