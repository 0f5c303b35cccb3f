// The pixel buffer's triangle fill, checked against an independent oracle:
// a pixel is filled when its centre lies inside the triangle. Centres that
// lie exactly on an edge may go either way, but two triangles sharing that
// edge must between them fill each such pixel exactly once.
#include "render/raster_surface.h"
#include "render/brush_table.h"

#include <gtest/gtest.h>

#include <climits>
#include <utility>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

enum class Where { Inside, Outside, Boundary };

struct Point {
    long long x, y;
};

// Where the centre of pixel (px, py) lies relative to a convex polygon, in
// exact integer arithmetic on doubled coordinates. A centre closer to an
// edge than slack pixels counts as on it; slack is 0 where the surface
// promises an exact rule and small where it places edges in floating point.
Where Locate(const std::vector<Point>& polygon, int px, int py, double slack)
{
    const __int128 sx = 2 * px + 1, sy = 2 * py + 1;
    const std::size_t n = polygon.size();
    __int128 area = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Point& a = polygon[i];
        const Point& b = polygon[(i + 1) % n];
        area += static_cast<__int128>(a.x) * b.y - static_cast<__int128>(b.x) * a.y;
    }
    if (area == 0) return Where::Outside;
    bool onEdge = false;
    for (std::size_t i = 0; i < n; ++i) {
        const Point& a = polygon[i];
        const Point& b = polygon[(i + 1) % n];
        const __int128 dx = 2 * static_cast<__int128>(b.x - a.x), dy = 2 * static_cast<__int128>(b.y - a.y);
        __int128 e = dx * (sy - 2 * static_cast<__int128>(a.y)) - dy * (sx - 2 * static_cast<__int128>(a.x));
        if (area < 0) e = -e;
        if (slack == 0) {
            if (e < 0) return Where::Outside;
            onEdge = onEdge || e == 0;
            continue;
        }
        const long double length = std::hypot(static_cast<long double>(dx), static_cast<long double>(dy));
        const long double distance = static_cast<long double>(e) / length / 2;  // in pixels
        if (distance < -slack) return Where::Outside;
        onEdge = onEdge || distance <= slack;
    }
    return onEdge ? Where::Boundary : Where::Inside;
}

void FillWith(RasterSurface& surface, COLORREF color, const std::vector<Point>& corners)
{
    BrushHandle brush = surface.CreateBrush(color);
    BrushHandle stock = surface.SelectBrush(brush);
    PixelPoint points[3];
    for (int i = 0; i < 3; ++i)
        points[i] = PixelPoint{static_cast<std::int32_t>(corners[i].x), static_cast<std::int32_t>(corners[i].y)};
    surface.FillTriangle(points);
    surface.SelectBrush(stock);
    surface.DeleteBrush(brush);
}

const int kWidth = 24;
const int kHeight = 20;
const COLORREF kBackground = 0x00ABCDEF;
const COLORREF kInk = 0x000000FF;

struct TriangleCase {
    const char* what;
    std::vector<Point> corners;
    double slack;
};

TEST(RasterSurfaceTest, FillsExactlyThePixelsWhoseCentresAreInside)
{
    const long long kMin = INT32_MIN, kMax = INT32_MAX;
    const TriangleCase cases[] = {
        {"clockwise on screen", {{2, 2}, {15, 4}, {6, 17}}, 0},
        {"anticlockwise on screen", {{2, 2}, {6, 17}, {15, 4}}, 0},
        {"axis-aligned right angle", {{3, 3}, {13, 3}, {3, 13}}, 0},
        {"sliver", {{0, 0}, {23, 1}, {0, 2}}, 0},
        {"partly off every side", {{-10, -7}, {40, 5}, {4, 35}}, 0},
        {"wholly left of the surface", {{-30, 2}, {-1, 5}, {-20, 19}}, 0},
        {"wholly below the surface", {{2, 20}, {20, 25}, {8, 40}}, 0},
        {"touching the far corner", {{23, 19}, {24, 19}, {24, 20}}, 0},
        {"a single point", {{5, 5}, {5, 5}, {5, 5}}, 0},
        {"collinear", {{0, 0}, {10, 10}, {20, 20}}, 0},
        {"covering everything, 32-bit extremes", {{kMin, kMin}, {kMax, kMin}, {0, kMax}}, 1e-3},
        {"long edge crossing the surface", {{kMin, 4}, {kMax, 4}, {kMax, 16}}, 1e-3},
        {"huge, off to the left", {{kMin, kMin}, {-1, 0}, {kMin, kMax}}, 1e-3},
        {"huge collinear", {{kMin, kMin}, {0, 0}, {kMax, kMax}}, 1e-3},
        {"beyond the exact range", {{-(1LL << 29), 0}, {1LL << 29, 9}, {0, 1LL << 29}}, 1e-3},
        {"just within the exact range", {{-(1LL << 28), 1}, {1LL << 28, 8}, {3, 1LL << 28}}, 0},
    };
    for (const TriangleCase& k : cases) {
        SCOPED_TRACE(k.what);
        RasterSurface surface(kWidth, kHeight, kBackground);
        FillWith(surface, kInk, k.corners);
        int wrong = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const COLORREF pixel = surface.Pixel(x, y);
                switch (Locate(k.corners, x, y, k.slack)) {
                case Where::Inside: wrong += pixel != kInk; break;
                case Where::Outside: wrong += pixel != kBackground; break;
                case Where::Boundary: wrong += pixel != kInk && pixel != kBackground; break;
                }
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

// Many small triangles of every shape around and across the surface, from a
// fixed sequence, against the same oracle.
TEST(RasterSurfaceTest, RandomTrianglesFollowTheCentreRule)
{
    unsigned state = 12345;
    auto next = [&state](int range) {
        state = state * 1103515245u + 12345u;
        return static_cast<long long>((state >> 8) % range);
    };
    for (int n = 0; n < 400; ++n) {
        std::vector<Point> corners;
        for (int i = 0; i < 3; ++i) corners.push_back(Point{next(44) - 10, next(40) - 10});
        SCOPED_TRACE(testing::Message() << "(" << corners[0].x << "," << corners[0].y << ") (" << corners[1].x << ","
                                        << corners[1].y << ") (" << corners[2].x << "," << corners[2].y << ")");
        RasterSurface surface(kWidth, kHeight, kBackground);
        FillWith(surface, kInk, corners);
        int wrong = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const COLORREF pixel = surface.Pixel(x, y);
                const Where where = Locate(corners, x, y, 0);
                wrong += (where == Where::Inside && pixel != kInk) || (where == Where::Outside && pixel != kBackground);
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

// The rule pixel by pixel, ties included: a centre on an edge belongs to the
// triangle when that edge, with the corners turned to run the positive way
// round, goes down the surface (dy > 0), or lies level and goes left.
bool CoveredByRule(const std::vector<Point>& t, int px, int py)
{
    const __int128 sx = 2 * px + 1, sy = 2 * py + 1;
    const __int128 area = static_cast<__int128>(t[1].x - t[0].x) * (t[2].y - t[0].y) -
                          static_cast<__int128>(t[1].y - t[0].y) * (t[2].x - t[0].x);
    if (area == 0) return false;
    for (int i = 0; i < 3; ++i) {
        Point a = t[i], b = t[(i + 1) % 3];
        if (area < 0) std::swap(a, b);
        const __int128 dx = 2 * static_cast<__int128>(b.x - a.x), dy = 2 * static_cast<__int128>(b.y - a.y);
        const __int128 e = dx * (sy - 2 * static_cast<__int128>(a.y)) - dy * (sx - 2 * static_cast<__int128>(a.x));
        const bool owns = dy > 0 || (dy == 0 && dx < 0);
        if (e < 0 || (e == 0 && !owns)) return false;
    }
    return true;
}

// The pixels of a fresh surface, filled with the triangle, that disagree
// with the rule.
int PixelsAgainstTheRule(const std::vector<Point>& corners)
{
    RasterSurface surface(kWidth, kHeight, kBackground);
    FillWith(surface, kInk, corners);
    int wrong = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) wrong += (surface.Pixel(x, y) == kInk) != CoveredByRule(corners, x, y);
    return wrong;
}

// "(x,y) (x,y) (x,y)", for a failure's trace.
std::string Corners(const std::vector<Point>& corners)
{
    std::string text;
    for (const Point& corner : corners)
        text += (text.empty() ? "(" : " (") + std::to_string(corner.x) + "," + std::to_string(corner.y) + ")";
    return text;
}

// Edges are stepped from row to row in fixed point, rounded up, and set up
// afresh where a band has more rows than one set-up serves exactly; a centre
// that lies exactly on an edge is where a bound rounded the wrong way shows
// first. Each triangle here has an edge from a corner on the surface in an
// odd direction (p, q), which passes through a pixel centre every |q| rows,
// out to every scale up to the exact range; its third corner is anywhere
// within that scale. Every pixel must follow the rule, ties included.
TEST(RasterSurfaceTest, EdgesThroughPixelCentresFollowTheRuleAtEveryScale)
{
    unsigned state = 777;
    auto next = [&state](long long range) {
        state = state * 1103515245u + 12345u;
        const unsigned long long high = state >> 8;
        state = state * 1103515245u + 12345u;
        return static_cast<long long>(((high << 24) | (state >> 8)) % static_cast<unsigned long long>(range));
    };
    for (int scale = 2; scale <= 28; scale += 2) {
        const long long reach = 1LL << scale;
        for (int n = 0; n < 40; ++n) {
            const long long p = 2 * next(8) - 7, q = 2 * next(8) - 7;
            const long long m = 1 + next(reach / 8 + 1);
            const Point corner{next(kWidth), next(kHeight)};
            const std::vector<Point> corners = {corner, {corner.x + m * p, corner.y + m * q},
                                                {next(2 * reach + 1) - reach, next(2 * reach + 1) - reach}};
            SCOPED_TRACE(Corners(corners));
            EXPECT_EQ(PixelsAgainstTheRule(corners), 0);
        }
    }
}

// The inverse of a modulo the prime m.
long long InverseModulo(long long a, long long m)
{
    long long r0 = a % m, r1 = m, s0 = 1, s1 = 0;
    while (r1 != 0) {
        const long long t = r0 / r1;
        r0 = std::exchange(r1, r0 - t * r1);
        s0 = std::exchange(s1, s0 - t * s1);
    }
    return (s0 % m + m) % m;
}

// An edge rising q = 2^28 - 57 pixels (a prime), across the surface, that
// passes as close to the centre (10, cy) as an edge can without touching it:
// its edge function there, in doubled coordinates, is 2 s for s = +-1. A
// bound stepped too far from its set-up, whose error grows by up to 2^-32
// a row, rounds such a centre the wrong way first. With the third corner far
// to either side, the edge bounds spans from the left or from the right.
TEST(RasterSurfaceTest, CentresNextToLongEdgesFollowTheRule)
{
    const long long q = (1LL << 28) - 57, ay = -(1LL << 27);
    for (long long cy : {9LL, 19LL}) {
        const long long u = 2 * cy + 1 - 2 * ay;
        for (long long s : {1LL, -1LL}) {
            // p u - q v = s, with v = 2 * 10 + 1 - 2 ax odd.
            long long p = (s * InverseModulo(u, q) % q + q) % q;
            if ((p * u - s) / q % 2 == 0) p += q;
            const long long v = (p * u - s) / q;
            const long long ax = (21 - v) / 2;
            for (long long side : {-(1LL << 27), 1LL << 27}) {
                const std::vector<Point> corners = {{ax, ay}, {ax + p, ay + q}, {side, 0}};
                SCOPED_TRACE(Corners(corners));
                ASSERT_EQ(p * u - q * (21 - 2 * ax), s);
                EXPECT_EQ(PixelsAgainstTheRule(corners), 0);
            }
        }
    }
}

TEST(RasterSurfaceTest, LaterFillCoversOnlyItsOwnPixels)
{
    RasterSurface surface(kWidth, kHeight, kBackground);
    const std::vector<Point> first = {{0, 0}, {24, 0}, {0, 20}};
    const std::vector<Point> second = {{4, 4}, {12, 4}, {4, 12}};
    FillWith(surface, kInk, first);
    FillWith(surface, 0x0000FF00, second);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const Where inSecond = Locate(second, x, y, 0);
            const Where inFirst = Locate(first, x, y, 0);
            COLORREF expected = surface.Pixel(x, y);  // centres on an edge may go either way
            if (inSecond == Where::Inside) {
                expected = 0x0000FF00;
            } else if (inSecond == Where::Outside && inFirst == Where::Inside) {
                expected = kInk;
            } else if (inFirst == Where::Outside) {
                expected = kBackground;
            }
            EXPECT_EQ(surface.Pixel(x, y), expected) << x << "," << y;
        }
    }
}

struct TilingCase {
    const char* what;
    std::vector<Point> outline;                // convex, in order
    std::vector<std::vector<Point>> triangles; // tile the outline
};

// Each triangle goes onto a surface of its own and the coverage is summed:
// a pixel filled by two triangles is an overlap, an inside pixel filled by
// none a gap.
TEST(RasterSurfaceTest, TrianglesSharingEdgesLeaveNoGapAndNoOverlap)
{
    const TilingCase cases[] = {
        {"square split on its diagonal, centres on the diagonal",
         {{2, 2}, {18, 2}, {18, 18}, {2, 18}},
         {{{2, 2}, {18, 2}, {18, 18}}, {{2, 2}, {18, 18}, {2, 18}}}},
        {"square split on the other diagonal, mixed windings",
         {{2, 2}, {18, 2}, {18, 18}, {2, 18}},
         {{{18, 2}, {2, 18}, {2, 2}}, {{18, 2}, {18, 18}, {2, 18}}}},
        {"fan around an inner point",
         {{1, 3}, {12, 0}, {23, 6}, {20, 19}, {4, 17}},
         {{{9, 9}, {1, 3}, {12, 0}}, {{9, 9}, {12, 0}, {23, 6}}, {{9, 9}, {23, 6}, {20, 19}},
          {{9, 9}, {20, 19}, {4, 17}}, {{9, 9}, {4, 17}, {1, 3}}}},
        {"horizontal and vertical shared edges",
         {{0, 0}, {24, 0}, {24, 20}, {0, 20}},
         {{{0, 0}, {12, 0}, {12, 10}}, {{0, 0}, {12, 10}, {0, 10}}, {{12, 0}, {24, 0}, {12, 10}},
          {{24, 0}, {24, 10}, {12, 10}}, {{0, 10}, {12, 10}, {0, 20}}, {{12, 10}, {12, 20}, {0, 20}},
          {{12, 10}, {24, 10}, {24, 20}}, {{12, 10}, {24, 20}, {12, 20}}}},
        {"fan reaching far off the surface",
         {{-300, -200}, {500, -100}, {400, 300}, {-100, 250}},
         {{{7, 8}, {-300, -200}, {500, -100}}, {{7, 8}, {500, -100}, {400, 300}},
          {{7, 8}, {400, 300}, {-100, 250}}, {{7, 8}, {-100, 250}, {-300, -200}}}},
    };
    for (const TilingCase& k : cases) {
        SCOPED_TRACE(k.what);
        std::vector<int> coverage(kWidth * kHeight, 0);
        for (const std::vector<Point>& triangle : k.triangles) {
            RasterSurface surface(kWidth, kHeight, kBackground);
            FillWith(surface, kInk, triangle);
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x) coverage[y * kWidth + x] += surface.Pixel(x, y) == kInk;
        }
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const int count = coverage[y * kWidth + x];
                EXPECT_LE(count, 1) << "overlap at " << x << "," << y;
                const Where where = Locate(k.outline, x, y, 0);
                if (where == Where::Inside) {
                    EXPECT_EQ(count, 1) << "gap at " << x << "," << y;
                }
                if (where == Where::Outside) {
                    EXPECT_EQ(count, 0) << "spill at " << x << "," << y;
                }
            }
        }
    }
}

}  // namespace

// The mesh creates, selects and deletes a brush per triangle, every frame: a
// deleted brush's slot must go to the next brush created, with its new
// colour, or the table grows by a slot per triangle per frame.
TEST(BrushTableTest, ADeletedBrushsSlotIsTakenByTheNextBrush)
{
    BrushTable table(0x111111);
    std::set<BrushHandle> handles;
    for (std::uint32_t pixel = 1; pixel <= 1000; ++pixel) {
        const BrushHandle brush = table.Create(pixel);
        const BrushHandle stock = table.Select(brush);
        EXPECT_EQ(table.Current(), pixel);
        table.Select(stock);
        table.Delete(brush);
        handles.insert(brush);
    }
    EXPECT_EQ(handles.size(), 1u);
    EXPECT_EQ(table.Current(), 0x111111u);

    // Two alive at once, then both deleted: the next two take their slots.
    const BrushHandle first = table.Create(2001), second = table.Create(2002);
    table.Delete(first);
    table.Delete(second);
    const BrushHandle third = table.Create(2003), fourth = table.Create(2004);
    EXPECT_EQ((std::set<BrushHandle>{third, fourth}), (std::set<BrushHandle>{first, second}));
    EXPECT_NE(third, fourth);
    table.Select(third);
    EXPECT_EQ(table.Current(), 2003u);
    table.Select(fourth);
    EXPECT_EQ(table.Current(), 2004u);
}
