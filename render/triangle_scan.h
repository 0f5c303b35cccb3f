// The rows of a triangle under the raster's fill rule (raster_surface.h):
// ScanTriangle calls fill(y, left, right) for each row of pixels, with the
// first and last pixel whose centres lie inside. The pixel buffer stores
// those spans; the X11 saver sends them to the server as rectangles.
//
// Triangles are walked span by span. Coordinates are doubled so that corners
// fall on even numbers and pixel centres on odd ones; then every edge test is
// a comparison of integers. For the edge from a to b,
//   E(sx, sy) = dx * (sy - ay) - dy * (sx - ax),   (dx, dy) = b - a,
// is positive on the triangle's side once the corners run the right way
// round, and in one row it is linear in sx, so each edge bounds the row's
// span from the left or from the right. A centre with E == 0 belongs to the
// triangle only when the edge "owns" ties (dy > 0, or dy == 0 and dx < 0);
// a shared edge is walked the other way by the neighbouring triangle, which
// then does not own it.
// Doubling makes more numbers even than the corners: every E (dx and dy are
// even), and every height that bounds a band of rows, a corner's. Halving
// such a height is exact, so how the halving would round a remainder never
// matters, and a tie of 1 turns away the same centres as a tie of 2 would.
#pragma once

#include "render/surface.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <type_traits>

namespace triangle_scan {

inline constexpr std::int64_t kExactLimit = std::int64_t{1} << 28;

inline std::int64_t FloorDiv(std::int64_t a, std::int64_t b)  // b > 0
{
    std::int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

inline double FloorDiv(double a, double b) { return std::floor(a / b); }

inline std::int64_t CeilDiv(std::int64_t a, std::int64_t b)  // b > 0
{
    std::int64_t q = a / b;
    return (a % b != 0 && a > 0) ? q + 1 : q;
}

// floor(a / 2); for integers the shift, which rounds down for negatives too.
inline std::int64_t HalfFloor(std::int64_t a) { return a >> 1; }
inline double HalfFloor(double a) { return std::floor(a * 0.5); }

inline std::int64_t ClampTo(std::int64_t v, std::int64_t lo, std::int64_t hi) { return std::min(std::max(v, lo), hi); }

inline std::int64_t ClampTo(double v, std::int64_t lo, std::int64_t hi)
{
    if (!(v > static_cast<double>(lo))) return lo;
    if (!(v < static_cast<double>(hi))) return hi;
    return static_cast<std::int64_t>(v);
}

template <typename T>
struct Edge {
    T ax, ay, dx, dy;
    T tie;  // 0 when a centre on the edge belongs to the triangle, else 1
};

template <typename T>
Edge<T> MakeEdge(T ax, T ay, T bx, T by)
{
    const T dx = bx - ax;
    const T dy = by - ay;
    const bool owns = dy > 0 || (dy == 0 && dx < 0);
    return Edge<T>{ax, ay, dx, dy, owns ? T(0) : T(1)};
}

// Where an edge bounds the span of successive pixel rows. The edge's last
// centre on the inside, as a doubled x, is floor(n / D) for a divisor D > 0
// and a numerator n that grows by a fixed step from one row to the next
// (RightCrossing and LeftCrossing say which). Centre sx = 2 px + 1 lies
// inside from px >= sx / 2 up to px <= (sx - 1) / 2, so the span's first
// pixel is floor(floor(n / D) / 2) and its last floor((floor(n / D) - 1) / 2).
template <typename T>
class EdgeCrossing;

// In integers, floor(floor(n / D) / 2) = floor(n / 2D) and floor(n / D) - 1 =
// floor((n - D) / D), so each bound is floor(n' / d) for one numerator n'
// and divisor d = 2D. It is carried row to row in fixed point with 32
// fraction bits, rounded up: x = n' 2^32 / d + e0, step s 2^32 / d + es,
// where 0 <= e0, es < 1. After i rows x is n' 2^32 / d + e, 0 <= e < i + 1,
// while n' / d lies at least 1 / d below the next whole number. So while
// i + 1 <= 2^32 / d, x >> 32 is exactly floor(n' / d): one set-up, two
// divisions, serves that many rows, and a row costs an addition and a shift.
template <>
class EdgeCrossing<std::int64_t> {
public:
    // The rows that one set-up serves exactly, at least 2 within kExactLimit.
    static std::int64_t RowsPerSetUp(std::int64_t divisor) { return kFixedOne / (2 * divisor); }

    EdgeCrossing(std::int64_t numerator, std::int64_t step, std::int64_t divisor, bool right)
        : x_(FixedQuotient(right ? numerator - divisor : numerator, 2 * divisor)),
          step_(FixedQuotient(step, 2 * divisor))
    {
    }

    // The bound on this row, in pixels; then moves to the next row.
    std::int64_t Next()
    {
        const std::int64_t bound = x_ >> 32;
        x_ += step_;
        return bound;
    }

private:
    static constexpr std::int64_t kFixedOne = std::int64_t{1} << 32;

    // ceil(n 2^32 / d) for 0 < d <= 2^31, whose whole part fits in 31 bits.
    static std::int64_t FixedQuotient(std::int64_t n, std::int64_t d)
    {
        if (std::llabs(n) < kFixedOne / 2) return CeilDiv(n * kFixedOne, d);
        const std::int64_t q = FloorDiv(n, d);
        const std::uint64_t r = static_cast<std::uint64_t>(n - q * d);
        return q * kFixedOne + static_cast<std::int64_t>((r * kFixedOne + d - 1) / d);
    }

    std::int64_t x_, step_;
};

// Far-off corners use doubles and divide afresh each row.
template <>
class EdgeCrossing<double> {
public:
    static std::int64_t RowsPerSetUp(double) { return INT64_MAX; }

    EdgeCrossing(double numerator, double step, double divisor, bool right)
        : n_(numerator), step_(step), d_(divisor), right_(right)
    {
    }

    double Next()
    {
        const double sx = FloorDiv(n_, d_);
        n_ += step_;
        return HalfFloor(right_ ? sx - 1 : sx);
    }

private:
    double n_, step_, d_;
    bool right_;
};

// On the row of centre sy an edge's E(sx) = k - dy * sx, with
// k = dx * (sy - ay) + dy * ax, and a centre is inside when E >= tie. From
// one row to the next sy grows by 2, and so k by 2 dx.
template <typename T>
T RowConstant(const Edge<T>& e, T sy)
{
    return e.dx * (sy - e.ay) + e.dy * e.ax;
}

// An edge going down (dy > 0) bounds the span on the right: E >= tie is
// sx <= (k - tie) / dy, so n = k - tie over D = dy, growing by 2 dx a row.
template <typename T>
EdgeCrossing<T> RightCrossing(const Edge<T>& e, T sy)
{
    return EdgeCrossing<T>(RowConstant(e, sy) - e.tie, T(2) * e.dx, e.dy, true);
}

// An edge going up (dy < 0) bounds the span on the left: with D = -dy,
// E >= tie is sx >= (tie - k) / D, whose least whole sx is
// ceil((tie - k) / D) = floor((tie - k + D - 1) / D); so n = tie - k - dy - 1,
// growing by -2 dx a row.
template <typename T>
EdgeCrossing<T> LeftCrossing(const Edge<T>& e, T sy)
{
    return EdgeCrossing<T>(e.tie - RowConstant(e, sy) - e.dy - T(1), T(-2) * e.dx, -e.dy, false);
}

// The three values in increasing order.
template <typename T>
void SortThree(T v[3])
{
    if (v[1] < v[0]) std::swap(v[0], v[1]);
    if (v[2] < v[1]) std::swap(v[1], v[2]);
    if (v[1] < v[0]) std::swap(v[0], v[1]);
}

// The corners doubled, in the order that makes the triangle's signed area
// positive, so that E >= 0 lies on the inside of all three edges. False for
// a triangle of no area, which covers no pixel.
template <typename T>
bool DoubledCorners(const PixelPoint p[3], T x[3], T y[3])
{
    for (int i = 0; i < 3; ++i) {
        x[i] = T(2) * T(p[i].x);
        y[i] = T(2) * T(p[i].y);
    }
    const T area = (x[1] - x[0]) * (y[2] - y[0]) - (y[1] - y[0]) * (x[2] - x[0]);
    if (area == 0) return false;
    if (area < 0) {
        std::swap(x[1], x[2]);
        std::swap(y[1], y[2]);
    }
    return true;
}

// The pixel rows and columns whose centres can lie inside the corners' box
// and the window [0, width) x [0, height).
struct PixelBox {
    std::int64_t top, bottom, leftmost, rightmost;
    bool allColumns;  // the corners' box lies wholly within the window's columns
};

// False when the box holds no pixel. Inlined into both scans, so that the
// box stays in registers: a call would cost every small triangle its
// stores and loads.
[[gnu::always_inline]] inline bool ClipCornersBox(const PixelPoint p[3], int width, int height, PixelBox& box)
{
    const std::int64_t minY = std::min({std::int64_t{p[0].y}, std::int64_t{p[1].y}, std::int64_t{p[2].y}});
    const std::int64_t maxY = std::max({std::int64_t{p[0].y}, std::int64_t{p[1].y}, std::int64_t{p[2].y}});
    const std::int64_t minX = std::min({std::int64_t{p[0].x}, std::int64_t{p[1].x}, std::int64_t{p[2].x}});
    const std::int64_t maxX = std::max({std::int64_t{p[0].x}, std::int64_t{p[1].x}, std::int64_t{p[2].x}});
    box.top = std::max<std::int64_t>(minY, 0);
    box.bottom = std::min<std::int64_t>(maxY - 1, height - 1);
    box.leftmost = std::max<std::int64_t>(minX, 0);
    box.rightmost = std::min<std::int64_t>(maxX - 1, width - 1);
    box.allColumns = box.leftmost == minX && box.rightmost == maxX - 1;
    return box.leftmost <= box.rightmost && box.top <= box.bottom;
}

// The rows of the box whose centres lie strictly between two corners'
// heights, high < low; false when there is none.
template <typename T>
bool BandRows(T high, T low, const PixelBox& box, std::int64_t& first, std::int64_t& last)
{
    if (high == low) return false;
    first = ClampTo(HalfFloor(high), box.top, box.bottom + 1);
    last = ClampTo(HalfFloor(low) - T(1), box.top - 1, box.bottom);
    return first <= last;
}

// The sloped edges that bound a band between two corners' heights: the one
// going down on the right, the one going up on the left. Only a triangle of
// no area lacks one.
template <typename T>
bool BandEdges(const Edge<T> edges[3], T high, T low, const Edge<T>*& left, const Edge<T>*& right)
{
    left = nullptr;
    right = nullptr;
    for (int i = 0; i < 3; ++i) {
        const Edge<T>& e = edges[i];
        if (std::min(e.ay, e.ay + e.dy) > high || std::max(e.ay, e.ay + e.dy) < low) continue;
        if (e.dy > 0) right = &e;
        if (e.dy < 0) left = &e;
    }
    return left && right;
}

// Calls fill(row, from, to) with the span's bounds on every row from first
// to last; the span may be empty (from > to).
template <typename T, typename Fill>
void ScanRows(EdgeCrossing<T> left, EdgeCrossing<T> right, std::int64_t first, std::int64_t last, Fill fill)
{
    for (std::int64_t row = first; row <= last; ++row) {
        const T from = left.Next();
        const T to = right.Next();
        fill(row, from, to);
    }
}

// The spans of rows first to last, clamped to the box's columns.
//
// Where the corners' box lies wholly within the window's columns, the
// integer bounds go unclamped: a span that is not empty starts and ends on
// pixels whose centres lie in the triangle, and so in the box. A clamp
// moves both bounds the same way and keeps an empty span empty, so it would
// change nothing. Bounds in doubles may come from far-off corners and are
// always clamped.
template <typename T, typename Fill>
void ScanSpans(EdgeCrossing<T> left, EdgeCrossing<T> right, std::int64_t first, std::int64_t last,
               const PixelBox& box, Fill fill)
{
    if constexpr (std::is_integral<T>::value) {
        if (box.allColumns) {
            ScanRows(left, right, first, last, fill);
            return;
        }
    }
    const std::int64_t leftmost = box.leftmost, rightmost = box.rightmost;
    ScanRows(left, right, first, last, [&](std::int64_t row, T begin, T end) {
        fill(row, ClampTo(begin, leftmost, rightmost + 1), ClampTo(end, leftmost - 1, rightmost));
    });
}

// The rows first to last of one band, between its left and right edges. A
// set-up of the bounds serves a number of rows exactly; a taller band sets
// them up afresh after so many.
template <typename T, typename Fill>
void ScanBand(const Edge<T>& left, const Edge<T>& right, std::int64_t first, std::int64_t last,
              const PixelBox& box, Fill fill)
{
    const std::int64_t rows =
        std::min(EdgeCrossing<T>::RowsPerSetUp(right.dy), EdgeCrossing<T>::RowsPerSetUp(-left.dy));
    for (std::int64_t from = first, to; from <= last; from = to + 1) {
        to = last - from < rows ? last : from + rows - 1;
        const T sy = T(2 * from + 1);
        ScanSpans(LeftCrossing(left, sy), RightCrossing(right, sy), from, to, box, fill);
    }
}

// ScanTriangle in T: exact integers, or doubles for far-off corners.
//
// Centres (odd sy) never lie level with a corner (even y), so the corners'
// heights split the rows into at most two bands, and in each band exactly
// one sloped edge bounds the span on either side.
template <typename T, typename Fill>
void ScanRowsOf(const PixelPoint p[3], int width, int height, Fill fill)
{
    T x[3], y[3];
    PixelBox box;
    if (!DoubledCorners(p, x, y) || !ClipCornersBox(p, width, height, box)) return;
    const Edge<T> edges[3] = {MakeEdge(x[0], y[0], x[1], y[1]), MakeEdge(x[1], y[1], x[2], y[2]),
                              MakeEdge(x[2], y[2], x[0], y[0])};
    T levels[3] = {y[0], y[1], y[2]};
    SortThree(levels);
    for (int band = 0; band < 2; ++band) {
        std::int64_t first = 0, last = 0;
        const Edge<T>* left = nullptr;
        const Edge<T>* right = nullptr;
        if (BandRows(levels[band], levels[band + 1], box, first, last) &&
            BandEdges(edges, levels[band], levels[band + 1], left, right))
            ScanBand(*left, *right, first, last, box, fill);
    }
}

inline bool WithinExactRange(const PixelPoint p[3])
{
    for (int i = 0; i < 3; ++i)
        if (std::llabs(p[i].x) > kExactLimit || std::llabs(p[i].y) > kExactLimit) return false;
    return true;
}

}  // namespace triangle_scan

// Calls fill(y, left, right) for every row of the triangle inside the
// window [0, width) x [0, height); the span from left to right may be empty
// (left > right) but lies inside the window when it is not.
template <typename Fill>
void ScanTriangle(const PixelPoint points[3], int width, int height, Fill fill)
{
    if (triangle_scan::WithinExactRange(points))
        triangle_scan::ScanRowsOf<std::int64_t>(points, width, height, fill);
    else
        triangle_scan::ScanRowsOf<double>(points, width, height, fill);
}
