// The renderer on a real GDI memory device context: the colours of the rest
// lattice, the context's brush put back, the same picture as the native pixel
// buffer, and no GDI object left behind however many frames are drawn.
#include "saver/logic/animation.h"
#include "render/draw_mesh.h"
#include "saver/win32/gdi_surface.h"
#include "tests/support/globals_fixture.h"
#include "mesh/mesh.h"
#include "render/raster_surface.h"
#include "tests/windows/read_pixels.h"
#include "tests/support/recording_surface.h"
#include "tests/support/rest_lattice.h"
#include "saver/logic/settings.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// The saver's off-screen surface for a window of this size, with the
// pixels it holds read back.
class ScreenSurface {
public:
    // The screen's context is borrowed for the construction only, as the
    // saver window does.
    ScreenSurface(int width, int height)
        : width_(width), height_(height), surface_(gdi::GetDC(nullptr).Get(), width, height)
    {
    }

    MemoryDCSurface& Surface() { return surface_; }
    HDC Get() const { return surface_.Get(); }

    std::vector<COLORREF> Pixels() const { return ReadPixels(surface_.Get(), width_, height_); }

private:
    int width_;
    int height_;
    MemoryDCSurface surface_;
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
    void DrawRestLattice(ScreenSurface& dib)
    {
        CreateMesh(3, 3);
        g_cellSize = 100;
        g_hueOffset = 0;
        g_rollAngle = 0;
        g_memDC = &dib.Surface();
        DrawMesh(-100, -50, 512);
    }

    // The saver's start-up on this surface for a window of this size at this Size setting.
    void StartCloth(DrawingSurface& surface, int width, int height, int size)
    {
        ResetSettings();
        g_size = size;
        StartAnimation(surface, 1, width, height);
    }
};

TEST_F(GdiSurfaceTest, RestLatticeFillsEachTriangleWithItsColour)
{
    // The viewport moves the renderer's (-100, -50) to the bitmap's corner,
    // so that every triangle lies on the bitmap.
    const int width = 260, height = 210;
    ScreenSurface dib(width, height);
    SetViewportOrgEx(dib.Get(), 100, 50, nullptr);
    DrawRestLattice(dib);
    SetViewportOrgEx(dib.Get(), 0, 0, nullptr);

    const std::vector<COLORREF> pixels = dib.Pixels();
    for (std::size_t i = 0; i < std::size(kRestFills); ++i) {
        const PixelPoint* p = kRestFills[i].corners;
        const int x = (p[0].x + p[1].x + p[2].x) / 3 + 100;
        const int y = (p[0].y + p[1].y + p[2].y) / 3 + 50;
        EXPECT_EQ(pixels[static_cast<std::size_t>(y) * width + x], kRestFills[i].color)
            << "fill " << i + 1 << " at (" << x << ", " << y << ")";
    }
}

TEST_F(GdiSurfaceTest, ContextKeepsItsOwnBrush)
{
    ScreenSurface dib(200, 150);
    const gdi::Unique<gdi::GdiObjectTraits<HBRUSH>> own(CreateSolidBrush(RGB(1, 2, 3)));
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
    ScreenSurface dib(width, height);
    StartCloth(dib.Surface(), width, height, 12);
    const int originX = -static_cast<int>(g_cellSize), originY = -static_cast<int>(0.5 * g_cellSize);
    const double hueEnd = g_hueOffset + g_hueSpan;

    DrawMesh(originX, originY, hueEnd);
    const std::vector<COLORREF> drawn = dib.Pixels();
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
            if (drawn[static_cast<std::size_t>(y) * width + x] != raster.Pixel(x, y)) {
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
    ScreenSurface dib(width, height);
    CountingSurface counting(dib.Surface());
    StartCloth(counting, width, height, 20);
    const gdi::WindowDC screen = gdi::GetDC(nullptr);

    auto frame = [&] {
        StepAnimation();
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
