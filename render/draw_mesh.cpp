// Cell (c, r) lies between rows r - 1 and r and columns c and c + 1. Both of
// its triangles are built from one corner P0; which node that is depends on
// the row's parity because odd rows are shifted half a cell to the right.
//
// A triangle is drawn only when its normal N = unit(Pa - P0) x unit(Pb - P0)
// points toward the viewer (N.z >= 0): a triangle whose corners were pulled
// over one another in the x-y plane is turned over and skipped. N.x, how far
// the surface leans sideways, is the triangle's shading.
#include "render/draw_mesh.h"

#include "render/color.h"
#include "mesh/mesh.h"
#include "render/surface.h"
#include "render/truncate.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

double g_cellSize = 50.0;
double g_hueOffset = 0.0;
double g_rollAngle = 0.0;

namespace {

// Owns the brush of the latest fill and puts the surface's own brush back on
// every way out, so no brush of the call outlives it or is deleted while
// selected.
class BrushScope {
public:
    explicit BrushScope(DrawingSurface& surface) : surface_(surface) {}
    BrushScope(const BrushScope&) = delete;
    BrushScope& operator=(const BrushScope&) = delete;

    ~BrushScope()
    {
        if (selected_) surface_.SelectBrush(previous_);
        if (own_) surface_.DeleteBrush(own_);
    }

    // One brush per fill. If it cannot be made, the fill uses whatever brush
    // is current.
    void Fill(COLORREF color, const PixelPoint points[3])
    {
        if (BrushHandle brush = surface_.CreateBrush(color)) {
            BrushHandle replaced = surface_.SelectBrush(brush);
            if (!selected_) {
                previous_ = replaced;
                selected_ = true;
            }
            if (own_) surface_.DeleteBrush(own_);
            own_ = brush;
        }
        surface_.FillTriangle(points);
    }

private:
    DrawingSurface& surface_;
    BrushHandle previous_ = nullptr;
    BrushHandle own_ = nullptr;
    bool selected_ = false;
};

Vec3 Unit(const Vec3& v)
{
    const double length = VecLength(v);
    if (!(length > 1e-10)) return Vec3{};
    return Vec3{v.x / length, v.y / length, v.z / length};
}

// unit(b - a)
Vec3 UnitFrom(const MeshNode& a, const MeshNode& b)
{
    Vec3 d;
    return Unit(VecSub(d, b.pos, a.pos));
}

// The normal of a triangle P0, a, b as the renderer orients it, from the
// unit edges toward its corners: unit(b - P0) x unit(a - P0).
Vec3 Normal(const Vec3& toA, const Vec3& toB)
{
    Vec3 n;
    return VecCross(n, toB, toA);
}

// origin + trunc(v + 0.5), kept within 32 bits: a runaway node far off one
// side must stay there, not wrap round to the other.
std::int32_t PixelOf(int origin, double v)
{
    const std::int64_t pixel = std::int64_t{origin} + TruncToInt32(v + 0.5);
    return static_cast<std::int32_t>(std::min<std::int64_t>(std::max<std::int64_t>(pixel, INT32_MIN), INT32_MAX));
}

PixelPoint ToPixel(const MeshNode& node, double cell, int originX, int originY)
{
    return PixelPoint{PixelOf(originX, node.pos.x * cell), PixelOf(originY, node.pos.y * cell)};
}

}  // namespace

void DrawMesh(int originX, int originY, double hueEnd)
{
    const int columns = g_columnCount;
    const int rows = g_rowCount;
    const double cell = g_cellSize;
    const double hueOffset = g_hueOffset;
    const double hueRange = hueEnd - g_hueOffset;
    const double sinAngle = std::sin(g_rollAngle);
    const double cosAngle = std::cos(g_rollAngle);
    const double halfColumns = 0.5 * columns;
    const double halfRows = 0.5 * rows;
    if (rows <= 1) return;

    BrushScope brushes(*g_memDC);
    for (int r = 1; r < rows; ++r) {
        const double rowTerm = (r - halfRows) * sinAngle;
        const bool odd = r % 2 == 1;
        for (int c = 0; c < columns - 1; ++c) {
            const MeshNode* left = g_columns[c];
            const MeshNode* right = g_columns[c + 1];
            const MeshNode& p0 = odd ? left[r] : right[r];
            const MeshNode& p1 = odd ? left[r - 1] : left[r];
            const MeshNode& p2 = odd ? right[r - 1] : left[r - 1];
            const MeshNode& p3 = odd ? right[r] : right[r - 1];

            const PixelPoint x0 = ToPixel(p0, cell, originX, originY);
            const PixelPoint x1 = ToPixel(p1, cell, originX, originY);
            const PixelPoint x2 = ToPixel(p2, cell, originX, originY);
            const PixelPoint x3 = ToPixel(p3, cell, originX, originY);

            const double hue = ((c - halfColumns) * cosAngle + rowTerm) * hueRange / columns + hueOffset;
            // Both triangles shade the cell's one hue, so the wheel is read
            // once; they share the edge P0-P2, so its unit vector is made once.
            const WheelColor wheel = WheelColorOf(hue);
            const Vec3 toP1 = UnitFrom(p0, p1);
            const Vec3 toP2 = UnitFrom(p0, p2);
            const Vec3 toP3 = UnitFrom(p0, p3);

            const Vec3 first = Normal(toP2, toP1);
            if (first.z >= 0) {
                const PixelPoint points[3] = {x0, x2, x1};
                brushes.Fill(ShadeWheelColor(first.x, wheel), points);
            }
            const Vec3 second = Normal(toP3, toP2);
            if (second.z >= 0) {
                const PixelPoint points[3] = {x0, x3, x2};
                brushes.Fill(ShadeWheelColor(second.x, wheel), points);
            }
        }
    }
}
