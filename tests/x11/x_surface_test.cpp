// The X server's polygon fill, and the X surface's rows, against the pixel
// buffer, pixel by pixel, on a virtual server of the test's own.
//
// What the first test found: the server fills pixel (x, y) of a polygon
// when the integer point (x, y) lies inside it, a point on a left or top
// edge included; the pixel buffer fills it when the centre (x + 0.5,
// y + 0.5) lies inside, a centre on a right or bottom edge included. So
// XFillPolygon with the triangle's corners gives other pixels along most
// sloped edges, and the X surface sends the buffer's rows instead.
// gtest first: Xlib's None and Bool macros would break its headers.
#include <gtest/gtest.h>

#include "render/raster_surface.h"
#include "x11/visual_format.h"
#include "tests/x11/x_server.h"
#include "x11/x_surface.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <climits>
#include <cstdint>
#include <random>
#include <vector>

namespace {

const int kSide = 64;

struct TriangleCase {
    const char* what;
    PixelPoint corners[3];
    bool serverDiffers;  // XFillPolygon fills other pixels than the buffer
};

const TriangleCase kCases[] = {
    {"integer corners, right angle: here both rules agree", {{0, 0}, {8, 0}, {0, 8}}, false},
    {"integer corners, a slope of 1 in 2", {{0, 0}, {8, 0}, {0, 16}}, true},
    {"edges through pixel centres", {{1, 0}, {3, 6}, {0, 6}}, true},
    {"edges through centres, the other way round", {{0, 6}, {3, 6}, {1, 0}}, true},
    {"large", {{2, 3}, {60, 10}, {20, 55}}, true},
    {"thin, one row high", {{0, 0}, {30, 1}, {0, 1}}, true},
    {"thin sliver", {{5, 5}, {50, 7}, {51, 8}}, true},
    {"steep sliver", {{10, 0}, {11, 60}, {12, 61}}, true},
    {"collinear corners", {{0, 0}, {5, 5}, {10, 10}}, false},
    {"two corners the same", {{3, 3}, {3, 3}, {9, 1}}, false},
    {"partly off every side", {{-9, -7}, {80, 20}, {10, 90}}, true},
};

// Where the server's rule puts pixel (x, y): inside when the point (x, y)
// is; on an edge, inside when the triangle's interior lies to the right of
// it, or below it for a horizontal edge. Exact in integers.
bool InsideByServerRule(const PixelPoint c[3], long x, long y)
{
    const long area = long{c[1].x - c[0].x} * (c[2].y - c[0].y) - long{c[1].y - c[0].y} * (c[2].x - c[0].x);
    if (area == 0) return false;
    PixelPoint p[3] = {c[0], area > 0 ? c[1] : c[2], area > 0 ? c[2] : c[1]};
    for (int i = 0; i < 3; ++i) {
        const PixelPoint a = p[i], b = p[(i + 1) % 3];
        const long dx = b.x - a.x, dy = b.y - a.y;
        const long e = dx * (y - a.y) - dy * (x - a.x);
        if (e < 0) return false;
        if (e == 0 && !(dy < 0 || (dy == 0 && dx > 0))) return false;
    }
    return true;
}

class XSurfaceTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(server_.Name().empty()) << "Xvfb did not start";
        display_ = XOpenDisplay(server_.Name().c_str());
        ASSERT_NE(display_, nullptr);
        const int screen = DefaultScreen(display_);
        depth_ = DefaultDepth(display_, screen);
        format_ = VisualFormat(DefaultVisual(display_, screen), depth_);
        pixmap_ = XCreatePixmap(display_, DefaultRootWindow(display_), kSide, kSide, depth_);
    }
    void TearDown() override
    {
        if (!display_) return;
        XFreePixmap(display_, pixmap_);
        XCloseDisplay(display_);
    }

    // The pixmap's pixels, row by row.
    std::vector<std::uint32_t> Pixels()
    {
        XImage* image = XGetImage(display_, pixmap_, 0, 0, kSide, kSide, AllPlanes, ZPixmap);
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, x, y)));
        XDestroyImage(image);
        return pixels;
    }

    VirtualDisplay server_{320, 240};
    Display* display_ = nullptr;
    int depth_ = 0;
    PixelFormat format_{};
    Pixmap pixmap_ = 0;
};

long Differing(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b)
{
    long count = 0;
    for (std::size_t i = 0; i < a.size(); ++i) count += a[i] != b[i];
    return count;
}

TEST_F(XSurfaceTest, TheServerFillsIntegerPointsAndTheBufferCentres)
{
    const unsigned long white = ConvertColor(0xFFFFFF, format_);
    GC gc = XCreateGC(display_, pixmap_, 0, nullptr);
    for (const TriangleCase& k : kCases) {
        SCOPED_TRACE(k.what);
        XSetForeground(display_, gc, 0);
        XFillRectangle(display_, pixmap_, gc, 0, 0, kSide, kSide);
        XSetForeground(display_, gc, white);
        XPoint points[3];
        for (int i = 0; i < 3; ++i)
            points[i] = XPoint{static_cast<short>(k.corners[i].x), static_cast<short>(k.corners[i].y)};
        XFillPolygon(display_, pixmap_, gc, points, 3, Convex, CoordModeOrigin);
        const std::vector<std::uint32_t> server = Pixels();

        long offRule = 0;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                offRule += (server[y * kSide + x] == white) != InsideByServerRule(k.corners, x, y);
        EXPECT_EQ(offRule, 0) << "pixels off the integer-point rule";

        RasterSurface buffer(kSide, kSide);
        buffer.FillTriangle(k.corners);  // the stock brush is white
        long differ = 0;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) differ += (server[y * kSide + x] == white) != (buffer.Pixel(x, y) != 0);
        EXPECT_EQ(differ != 0, k.serverDiffers) << differ << " pixels differ from the buffer's";
    }
    XFreeGC(display_, gc);
}

// The case table, then random triangles drawn over one another, some far
// off the pixmap, with a colour each, and runs of one colour, which the
// surface sends together.
TEST_F(XSurfaceTest, FillsThePixelBuffersPixels)
{
    std::vector<std::vector<PixelPoint>> triangles;
    for (const TriangleCase& k : kCases) triangles.push_back({k.corners[0], k.corners[1], k.corners[2]});
    std::mt19937 random(7);
    std::uniform_int_distribution<int> near(-20, kSide + 20);
    for (int i = 0; i < 300; ++i) triangles.push_back({{near(random), near(random)}, {near(random), near(random)},
                                                       {near(random), near(random)}});
    triangles.push_back({{-(1 << 30), 5}, {INT_MAX, 40}, {30, INT_MAX}});  // beyond the exact range

    std::vector<std::vector<PixelPoint>> batch;
    for (std::size_t from = 0; from < triangles.size(); from += batch.size()) {
        batch.assign(triangles.begin() + from, triangles.begin() + std::min(from + 40, triangles.size()));
        {
            XSurface surface(display_, pixmap_, kSide, kSide, format_);
            COLORREF color = 0x102030;
            std::size_t n = 0;
            for (const auto& t : batch) {
                BrushHandle brush = surface.CreateBrush(color);
                BrushHandle old = surface.SelectBrush(brush);
                surface.FillTriangle(t.data());
                surface.SelectBrush(old);
                surface.DeleteBrush(brush);
                // Every third triangle keeps the colour before it.
                if (++n % 3 != 0) color = (color * 2654435761u + 12345u) & 0xFFFFFF;
            }
            surface.Flush();
        }
        // The buffer sees the same colours in the same order.
        std::vector<std::uint32_t> expected(kSide * kSide, ConvertColor(0, format_));
        RasterSurface buffer(expected.data(), kSide, kSide, kSide * sizeof(std::uint32_t), format_);
        COLORREF color = 0x102030;
        std::size_t n = 0;
        for (const auto& t : batch) {
            buffer.SelectBrush(buffer.CreateBrush(color));
            buffer.FillTriangle(t.data());
            if (++n % 3 != 0) color = (color * 2654435761u + 12345u) & 0xFFFFFF;
        }
        EXPECT_EQ(Differing(Pixels(), expected), 0) << "triangles " << from << " on";
    }
}

}  // namespace
