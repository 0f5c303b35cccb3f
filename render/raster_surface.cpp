// Triangles are filled span by span. Coordinates are doubled so that corners
// fall on even numbers and pixel centres on odd ones; then every edge test is
// a comparison of integers. For the edge from a to b,
//   E(sx, sy) = dx * (sy - ay) - dy * (sx - ax),   (dx, dy) = b - a,
// is positive on the triangle's side once the corners run the right way
// round, and in one row it is linear in sx, so each edge bounds the row's
// span from the left or from the right. A centre with E == 0 belongs to the
// triangle only when the edge "owns" ties (dy > 0, or dy == 0 and dx < 0);
// a shared edge is walked the other way by the neighbouring triangle, which
// then does not own it.
#include "raster_surface.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

const std::int64_t kExactLimit = std::int64_t{1} << 28;

std::int64_t FloorDiv(std::int64_t a, std::int64_t b)  // b > 0
{
    std::int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

double FloorDiv(double a, double b) { return std::floor(a / b); }

// floor(a / 2); for integers the shift, which rounds down for negatives too.
std::int64_t HalfFloor(std::int64_t a) { return a >> 1; }
double HalfFloor(double a) { return std::floor(a * 0.5); }

std::int64_t ClampTo(std::int64_t v, std::int64_t lo, std::int64_t hi) { return std::min(std::max(v, lo), hi); }

std::int64_t ClampTo(double v, std::int64_t lo, std::int64_t hi)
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

// Where an edge crosses successive pixel rows, as the doubled x of the last
// centre on its inside: with D = |dy|, that is floor(n / D) for a numerator
// n that grows by a fixed step from one row to the next,
//   right bound (dy > 0): n = k - tie,          sx <= n / D
//   left bound (dy < 0):  n = tie - k + D - 1,  sx >= ceil((tie - k) / D).
// In integers the quotient is carried row to row with its remainder, so a
// triangle costs two divisions per edge instead of one per row; far-off
// corners use doubles and divide afresh each row.
template <typename T>
class EdgeCrossing;

template <>
class EdgeCrossing<std::int64_t> {
public:
    EdgeCrossing() = default;
    EdgeCrossing(std::int64_t numerator, std::int64_t step, std::int64_t divisor)
        : q_(FloorDiv(numerator, divisor)),
          r_(numerator - q_ * divisor),
          d_(divisor),
          qs_(FloorDiv(step, divisor)),
          rs_(step - qs_ * divisor)
    {
    }

    // floor(n / D) for this row; then moves to the next row. The carry is
    // arithmetic, not a branch: it comes and goes unpredictably.
    std::int64_t Next()
    {
        const std::int64_t q = q_;
        r_ += rs_;
        const std::int64_t carry = r_ >= d_;
        q_ += qs_ + carry;
        r_ -= carry * d_;
        return q;
    }

private:
    std::int64_t q_ = 0, r_ = 0, d_ = 1, qs_ = 0, rs_ = 0;  // 0 <= r_, rs_ < d_
};

template <>
class EdgeCrossing<double> {
public:
    EdgeCrossing() = default;
    EdgeCrossing(double numerator, double step, double divisor) : n_(numerator), step_(step), d_(divisor) {}

    double Next()
    {
        const double q = FloorDiv(n_, d_);
        n_ += step_;
        return q;
    }

private:
    double n_ = 0, step_ = 0, d_ = 1;
};

// Calls fill(y, left, right) for every row of the triangle inside the
// window [0, width) x [0, height), with left <= right inside it too.
template <typename T, typename Fill>
void ScanTriangle(const PixelPoint p[3], int width, int height, Fill fill)
{
    T x[3], y[3];
    for (int i = 0; i < 3; ++i) {
        x[i] = T(2) * T(p[i].x);
        y[i] = T(2) * T(p[i].y);
    }
    const T area = (x[1] - x[0]) * (y[2] - y[0]) - (y[1] - y[0]) * (x[2] - x[0]);
    if (area == 0) return;
    if (area < 0) {
        std::swap(x[1], x[2]);
        std::swap(y[1], y[2]);
    }
    const Edge<T> edges[3] = {MakeEdge(x[0], y[0], x[1], y[1]), MakeEdge(x[1], y[1], x[2], y[2]),
                              MakeEdge(x[2], y[2], x[0], y[0])};

    // Pixel rows and columns whose centres can lie inside the corners' box.
    const std::int64_t minY = std::min({std::int64_t{p[0].y}, std::int64_t{p[1].y}, std::int64_t{p[2].y}});
    const std::int64_t maxY = std::max({std::int64_t{p[0].y}, std::int64_t{p[1].y}, std::int64_t{p[2].y}});
    const std::int64_t minX = std::min({std::int64_t{p[0].x}, std::int64_t{p[1].x}, std::int64_t{p[2].x}});
    const std::int64_t maxX = std::max({std::int64_t{p[0].x}, std::int64_t{p[1].x}, std::int64_t{p[2].x}});
    const std::int64_t top = std::max<std::int64_t>(minY, 0);
    const std::int64_t bottom = std::min<std::int64_t>(maxY - 1, height - 1);
    const std::int64_t leftmost = std::max<std::int64_t>(minX, 0);
    const std::int64_t rightmost = std::min<std::int64_t>(maxX - 1, width - 1);
    if (leftmost > rightmost || top > bottom) return;

    // E(sx) = k - dy * sx on the row of centre sy, k = dx * (sy - ay) + dy * ax;
    // a centre is inside when E >= tie. From one row to the next k grows by
    // 2 dx. Centres (odd sy) never lie level with a corner (even y), so the
    // corners' heights split the rows into at most two bands, and in each
    // band exactly one sloped edge bounds the span on either side.
    T levels[3] = {y[0], y[1], y[2]};
    std::sort(levels, levels + 3);
    for (int band = 0; band < 2; ++band) {
        const T high = levels[band], low = levels[band + 1];
        if (high == low) continue;
        // Rows whose centres lie strictly between the two levels.
        const std::int64_t first = ClampTo(HalfFloor(high), top, bottom + 1);
        const std::int64_t last = ClampTo(HalfFloor(low) - T(1), top - 1, bottom);
        if (first > last) continue;
        const T firstSy = T(2 * first + 1);
        EdgeCrossing<T> left, right;
        for (const Edge<T>& e : edges) {
            if (std::min(e.ay, e.ay + e.dy) > high || std::max(e.ay, e.ay + e.dy) < low) continue;
            const T k = e.dx * (firstSy - e.ay) + e.dy * e.ax;
            if (e.dy > 0) right = EdgeCrossing<T>(k - e.tie, T(2) * e.dx, e.dy);
            if (e.dy < 0) left = EdgeCrossing<T>(e.tie - k - e.dy - T(1), T(-2) * e.dx, -e.dy);
        }
        for (std::int64_t row = first; row <= last; ++row) {
            // Centre sx = 2 px + 1 lies inside from px >= sx / 2 up to px <= (sx - 1) / 2.
            const std::int64_t from = ClampTo(HalfFloor(left.Next()), leftmost, rightmost + 1);
            const std::int64_t to = ClampTo(HalfFloor(right.Next() - T(1)), leftmost - 1, rightmost);
            if (from <= to) fill(static_cast<int>(row), from, to);
        }
    }
}

bool WithinExactRange(const PixelPoint p[3])
{
    for (int i = 0; i < 3; ++i)
        if (std::llabs(p[i].x) > kExactLimit || std::llabs(p[i].y) > kExactLimit) return false;
    return true;
}

}  // namespace

RasterSurface::RasterSurface(int width, int height, COLORREF background)
    : width_(width),
      height_(height),
      ownPixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), background),
      pixels_(ownPixels_.data()),
      pitch_(static_cast<std::size_t>(width) * sizeof(std::uint32_t)),
      format_(kColorRefFormat),
      brushColors_{0x00FFFFFF}
{
}

RasterSurface::RasterSurface(std::uint32_t* pixels, int width, int height, std::size_t pitch,
                             const PixelFormat& format)
    : width_(width),
      height_(height),
      pixels_(pixels),
      pitch_(pitch),
      format_(format),
      brushColors_{ConvertColor(0x00FFFFFF, format)}
{
}

BrushHandle RasterSurface::HandleOf(std::size_t slot)
{
    return reinterpret_cast<BrushHandle>(static_cast<std::uintptr_t>(slot + 1));
}

std::size_t RasterSurface::SlotOf(BrushHandle brush)
{
    return static_cast<std::size_t>(reinterpret_cast<std::uintptr_t>(brush)) - 1;
}

BrushHandle RasterSurface::CreateBrush(COLORREF color)
{
    const std::uint32_t pixel = ConvertColor(color, format_);
    if (freeSlots_.empty()) {
        brushColors_.push_back(pixel);
        return HandleOf(brushColors_.size() - 1);
    }
    const std::size_t slot = freeSlots_.back();
    freeSlots_.pop_back();
    brushColors_[slot] = pixel;
    return HandleOf(slot);
}

BrushHandle RasterSurface::SelectBrush(BrushHandle brush)
{
    BrushHandle replaced = HandleOf(current_);
    current_ = SlotOf(brush);
    return replaced;
}

void RasterSurface::DeleteBrush(BrushHandle brush)
{
    freeSlots_.push_back(SlotOf(brush));
}

void RasterSurface::FillSpan(int y, std::int64_t left, std::int64_t right, std::uint32_t color)
{
    std::uint32_t* first = Row(y) + left;
    const std::int64_t count = right - left + 1;
    if (count < 4) {
        for (std::int64_t i = 0; i < count; ++i) first[i] = color;
        return;
    }
    // Spans are short and many: store four pixels at a time, the last group
    // overlapping the one before it rather than looping pixel by pixel. The
    // group is two 64-bit halves: WebAssembly without SIMD then stores it in
    // two stores rather than four.
    const std::uint64_t pair = color * std::uint64_t{0x0000000100000001};
    const std::uint64_t group[2] = {pair, pair};
    for (std::int64_t i = 0; i + 4 < count; i += 4) std::memcpy(first + i, group, sizeof group);
    std::memcpy(first + count - 4, group, sizeof group);
}

void RasterSurface::FillTriangle(const PixelPoint points[3])
{
    const std::uint32_t color = brushColors_[current_];
    auto fill = [&](int y, std::int64_t left, std::int64_t right) { FillSpan(y, left, right, color); };
    if (WithinExactRange(points))
        ScanTriangle<std::int64_t>(points, width_, height_, fill);
    else
        ScanTriangle<double>(points, width_, height_, fill);
}
