// The renderer on a real GDI memory device context: the colours of the rest
// lattice, the context's brush put back, the same picture as the native pixel
// buffer, and no GDI object left behind however many frames are drawn.
#include "animation.h"
#include "draw_mesh.h"
#include "gdi_surface.h"
#include "globals_fixture.h"
#include "mesh.h"
#include "parameters.h"
#include "raster_surface.h"
#include "recording_surface.h"
#include "settings.h"
#include "top_down_dib.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// A memory context holding a 32-bit top-down DIB section, so its pixels can
// be read, all black at the start, with the null pen like the saver's.
class DibSurface {
public:
    DibSurface(int width, int height)
        : width_(width), height_(height), surface_(gdi::CreateCompatibleDC(nullptr)),
          bitmap_(CreateTopDownDib(width, height, &bits_)), bitmapSelection_(gdi::SelectObject(surface_.Get(), bitmap_.Get())),
          penSelection_(gdi::SelectObject(surface_.Get(), GetStockObject(NULL_PEN)))
    {
    }

    MemoryDCSurface& Surface() { return surface_; }
    HDC Get() const { return surface_.Get(); }

    // The pixel as a COLORREF; the DIB stores blue in the low byte.
    COLORREF Pixel(int x, int y) const
    {
        const std::uint32_t bgr = bits_[static_cast<std::size_t>(y) * width_ + x];
        return RGB((bgr >> 16) & 0xFF, (bgr >> 8) & 0xFF, bgr & 0xFF);
    }

private:
    int width_;
    int height_;
    std::uint32_t* bits_ = nullptr;
    // In this order, so the selections end before the bitmap and the context go.
    MemoryDCSurface surface_;
    gdi::Bitmap bitmap_;
    gdi::Selection bitmapSelection_;
    gdi::Selection penSelection_;
};

// Passes every call on and counts the brushes made and destroyed.
class CountingSurface final : public DrawingSurface {
public:
    explicit CountingSurface(DrawingSurface& inner) : inner_(inner) {}

    BrushHandle CreateBrush(COLORREF color) override
    {
        BrushHandle brush = inner_.CreateBrush(color);
        if (brush) ++created;
        return brush;
    }
    BrushHandle SelectBrush(BrushHandle brush) override { return inner_.SelectBrush(brush); }
    void FillTriangle(const PixelPoint points[3]) override
    {
        ++filled;
        inner_.FillTriangle(points);
    }
    void DeleteBrush(BrushHandle brush) override
    {
        ++deleted;
        inner_.DeleteBrush(brush);
    }

    long created = 0;
    long deleted = 0;
    long filled = 0;

private:
    DrawingSurface& inner_;
};

class GdiSurfaceTest : public GlobalsTest {
protected:
    // The 3 x 3 lattice at rest, cell 100, hue 0 to 512, gradient along x.
    void DrawRestLattice(DibSurface& dib)
    {
        CreateMesh(3, 3);
        g_cellSize = 100;
        g_hueOffset = 0;
        g_rollAngle = 0;
        g_memDC = &dib.Surface();
        DrawMesh(-100, -50, 512);
    }

    // The saver's start-up for a window of this size at this Size setting.
    void StartCloth(int width, int height, int size)
    {
        ResetSettings();
        g_size = size;
        DeriveParameters(width);
        StartAnimation(1, height);
    }
};

struct Fill {
    POINT corners[3];
    COLORREF color;
};

// The eight fills of the rest lattice, in the renderer's coordinates.
const Fill kRestFills[] = {
    {{{-50, 50}, {0, -50}, {-100, -50}}, RGB(127, 0, 127)},
    {{{-50, 50}, {50, 50}, {0, -50}}, RGB(127, 0, 127)},
    {{{50, 50}, {100, -50}, {0, -50}}, RGB(127, 0, 42)},
    {{{50, 50}, {150, 50}, {100, -50}}, RGB(127, 0, 42)},
    {{{0, 150}, {-50, 50}, {-100, 150}}, RGB(127, 0, 127)},
    {{{0, 150}, {50, 50}, {-50, 50}}, RGB(127, 0, 127)},
    {{{100, 150}, {50, 50}, {0, 150}}, RGB(127, 0, 42)},
    {{{100, 150}, {150, 50}, {50, 50}}, RGB(127, 0, 42)},
};

TEST_F(GdiSurfaceTest, RestLatticeFillsEachTriangleWithItsColour)
{
    // The viewport moves the renderer's (-100, -50) to the bitmap's corner,
    // so that every triangle lies on the bitmap.
    DibSurface dib(260, 210);
    SetViewportOrgEx(dib.Get(), 100, 50, nullptr);
    DrawRestLattice(dib);

    for (std::size_t i = 0; i < std::size(kRestFills); ++i) {
        const POINT* p = kRestFills[i].corners;
        const int x = (p[0].x + p[1].x + p[2].x) / 3 + 100;
        const int y = (p[0].y + p[1].y + p[2].y) / 3 + 50;
        EXPECT_EQ(dib.Pixel(x, y), kRestFills[i].color) << "fill " << i + 1 << " at (" << x << ", " << y << ")";
    }
}

TEST_F(GdiSurfaceTest, ContextKeepsItsOwnBrush)
{
    DibSurface dib(200, 150);
    const gdi::Brush own = gdi::CreateSolidBrush(RGB(1, 2, 3));
    const gdi::Selection selected = gdi::SelectObject(dib.Get(), own.Get());
    DrawRestLattice(dib);
    EXPECT_EQ(GetCurrentObject(dib.Get(), OBJ_BRUSH), own.Get());
}

// Squared distance from pixel centre (px, py) to the segment a-b.
double DistanceSquared(double px, double py, const PixelPoint& a, const PixelPoint& b)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length = dx * dx + dy * dy;
    double t = length > 0 ? ((px - a.x) * dx + (py - a.y) * dy) / length : 0;
    t = std::clamp(t, 0.0, 1.0);
    const double ex = a.x + t * dx - px;
    const double ey = a.y + t * dy - py;
    return ex * ex + ey * ey;
}

// Pixels whose centre lies within 1.5 pixels of an edge of any fill: there
// the two canvases may decide a boundary pixel differently.
std::vector<bool> EdgePixels(const RecordingSurface& fills, int width, int height)
{
    std::vector<bool> edge(static_cast<std::size_t>(width) * height, false);
    for (const RecordingSurface::Operation& op : fills.log) {
        if (op.kind != RecordingSurface::Kind::Fill) continue;
        for (int e = 0; e < 3; ++e) {
            const PixelPoint& a = op.points[e];
            const PixelPoint& b = op.points[(e + 1) % 3];
            const int left = std::max(0, std::min(a.x, b.x) - 2), right = std::min(width - 1, std::max(a.x, b.x) + 2);
            const int top = std::max(0, std::min(a.y, b.y) - 2), bottom = std::min(height - 1, std::max(a.y, b.y) + 2);
            for (int y = top; y <= bottom; ++y)
                for (int x = left; x <= right; ++x)
                    if (DistanceSquared(x + 0.5, y + 0.5, a, b) <= 2.25) edge[static_cast<std::size_t>(y) * width + x] = true;
        }
    }
    return edge;
}

TEST_F(GdiSurfaceTest, FrameMatchesThePixelBufferAwayFromEdges)
{
    const int width = 400, height = 300;
    StartCloth(width, height, 12);
    const int originX = -static_cast<int>(g_cellSize), originY = -static_cast<int>(0.5 * g_cellSize);
    const double hueEnd = g_hueOffset + g_hueSpan;

    DibSurface dib(width, height);
    g_memDC = &dib.Surface();
    DrawMesh(originX, originY, hueEnd);
    RasterSurface raster(width, height);
    g_memDC = &raster;
    DrawMesh(originX, originY, hueEnd);
    RecordingSurface recording;
    g_memDC = &recording;
    DrawMesh(originX, originY, hueEnd);

    const std::vector<bool> edges = EdgePixels(recording, width, height);
    long compared = 0, differing = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (edges[static_cast<std::size_t>(y) * width + x]) continue;
            ++compared;
            if (dib.Pixel(x, y) != raster.Pixel(x, y)) {
                if (++differing <= 5) ADD_FAILURE() << "pixel (" << x << ", " << y << ")";
            }
        }
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(compared, width * height / 2);
}

// Many frames of the saver's kind: step, draw, copy to a window's context.
// Windows counts the process's GDI objects; Wine reports none, but its handle
// table fills up after some 65000 objects, and then brush creation fails: so
// every fill of the frames must still have had a brush of its own.
TEST_F(GdiSurfaceTest, FramesLeaveNoGdiObjectBehind)
{
    const int width = 320, height = 240;
    StartCloth(width, height, 20);
    DibSurface dib(width, height);
    CountingSurface counting(dib.Surface());
    g_memDC = &counting;
    const gdi::WindowDC screen = gdi::GetDC(nullptr);

    auto frame = [&] {
        RelaxMesh();
        PaintFrame();
        BitBlt(screen.Get(), 0, 0, width, height, dib.Get(), 0, 0, SRCCOPY);
    };
    frame();
    const DWORD before = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    for (int i = 0; i < 3000; ++i) frame();
    const DWORD after = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);

    EXPECT_EQ(after, before);
    EXPECT_GT(counting.filled, 100000);
    EXPECT_EQ(counting.created, counting.filled);
    EXPECT_EQ(counting.deleted, counting.created);
}

}  // namespace
