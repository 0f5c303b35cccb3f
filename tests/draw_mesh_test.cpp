// What the renderer asks of its surface: which triangles, in which order,
// with which corner points and colours, and how it handles its brushes.
#include "render/draw_mesh.h"
#include "tests/support/globals_fixture.h"
#include "tests/support/recording_surface.h"
#include "tests/support/rest_lattice.h"

#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace {

using Kind = RecordingSurface::Kind;

struct Fill {
    PixelPoint points[3];
    unsigned red, green, blue;
};

bool operator==(const PixelPoint& a, const PixelPoint& b) { return a.x == b.x && a.y == b.y; }

// The fills of the log, each with the colour of the brush it used.
std::vector<Fill> FillsOf(const RecordingSurface& surface)
{
    std::map<BrushHandle, COLORREF> colours;
    std::vector<Fill> fills;
    for (const RecordingSurface::Operation& op : surface.log) {
        if (op.kind == Kind::Create && op.brush) colours[op.brush] = op.color;
        if (op.kind != Kind::Fill) continue;
        const COLORREF c = colours.count(op.current) ? colours[op.current] : 0xFFFFFFFFu;
        fills.push_back(Fill{{op.points[0], op.points[1], op.points[2]}, RedOf(c), GreenOf(c), BlueOf(c)});
    }
    return fills;
}

class DrawMeshTest : public GlobalsTest {
protected:
    void SetUp() override
    {
        GlobalsTest::SetUp();
        g_memDC = &surface_;
        g_cellSize = 100;
        g_hueOffset = 0;
        g_rollAngle = 0;
    }

    RecordingSurface surface_;
};

Fill FillOf(const RestFill& rest)
{
    const COLORREF c = rest.color;
    return Fill{{rest.corners[0], rest.corners[1], rest.corners[2]}, RedOf(c), GreenOf(c), BlueOf(c)};
}

struct Variant {
    const char* what;
    Vec3 centre;                                   // position of node (1, 1)
    std::map<int, std::vector<unsigned>> colours;  // fill index -> new colour
    std::set<int> skipped;                         // turned-over fills
    PixelPoint centrePixel;                        // where node (1, 1) is drawn
};

TEST_F(DrawMeshTest, SmallLatticeGivesEightFillsInPaintersOrder)
{
    const Variant variants[] = {
        {"at rest", {1.5, 1, 0}, {}, {}, {50, 50}},
        {"centre raised",
         {1.5, 1, 0.5},
         {{1, {76, 0, 76}}, {3, {174, 0, 58}}, {5, {80, 0, 80}}, {7, {174, 0, 58}}},
         {},
         {50, 50}},
        {"centre pulled left of its neighbour", {0.2, 1, 0}, {}, {1, 5}, {-80, 50}},
        // -0.017 * 100 + 0.5 = -1.2 truncates toward zero to -1, not down to -2.
        {"centre just left of x = 0", {-0.017, 1, 0}, {}, {1, 5}, {-101, 50}},
        // Fills 2 and 3 get two coincident corners: a zero normal, still drawn.
        {"centre on top of node (1, 0)", {1, 0, 0}, {}, {}, {0, -50}},
    };
    for (const Variant& v : variants) {
        SCOPED_TRACE(v.what);
        CreateMesh(3, 3);
        Node(1, 1).pos = v.centre;
        surface_.log.clear();
        DrawMesh(-100, -50, 512);

        std::vector<Fill> expected;
        for (int i = 0; i < 8; ++i) {
            if (v.skipped.count(i)) continue;
            Fill f = FillOf(kRestFills[i]);
            for (PixelPoint& p : f.points)
                if (p == PixelPoint{50, 50}) p = v.centrePixel;
            if (v.colours.count(i)) {
                f.red = v.colours.at(i)[0];
                f.green = v.colours.at(i)[1];
                f.blue = v.colours.at(i)[2];
            }
            expected.push_back(f);
        }
        const std::vector<Fill> fills = FillsOf(surface_);
        ASSERT_EQ(fills.size(), expected.size());
        for (std::size_t i = 0; i < fills.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "fill " << i + 1);
            for (int j = 0; j < 3; ++j) {
                EXPECT_EQ(fills[i].points[j].x, expected[i].points[j].x) << "corner " << j;
                EXPECT_EQ(fills[i].points[j].y, expected[i].points[j].y) << "corner " << j;
            }
            EXPECT_EQ(fills[i].red, expected[i].red);
            EXPECT_EQ(fills[i].green, expected[i].green);
            EXPECT_EQ(fills[i].blue, expected[i].blue);
        }
    }
}

// A turned gradient: hue (1 - 2) cos 1 * 512 / 4 + 1000 = 930.84 at cell (1, 2).
TEST_F(DrawMeshTest, GradientDirectionFollowsTheRollAngle)
{
    CreateMesh(4, 4);
    g_rollAngle = 1.0;
    g_hueOffset = 1000;
    DrawMesh(-100, -50, 1512);
    const std::vector<Fill> fills = FillsOf(surface_);
    ASSERT_EQ(fills.size(), 18u);
    for (int i : {8, 9}) {  // row 1 has three cells, so cell (1, 2) is fills 9 and 10
        SCOPED_TRACE(testing::Message() << "fill " << i + 1);
        EXPECT_EQ(fills[i].red, 0u);
        EXPECT_EQ(fills[i].green, 46u);
        EXPECT_EQ(fills[i].blue, 127u);
    }
}

// A node thrown far out must be drawn far out on the same side: adding the
// origin to a pixel at the 32-bit limit must not wrap round.
TEST_F(DrawMeshTest, RunawayNodeStaysOnItsSide)
{
    const double far[] = {-1e14, 1e14};
    for (double x : far) {
        SCOPED_TRACE(x);
        CreateMesh(3, 3);
        Node(1, 1).pos.x = x;
        Node(1, 1).pos.y = x;
        surface_.log.clear();
        DrawMesh(x < 0 ? -100 : 100, x < 0 ? -50 : 50, 512);
        const std::int32_t limit = x < 0 ? INT32_MIN : INT32_MAX;
        int corners = 0;
        for (const RecordingSurface::Operation& op : surface_.log) {
            if (op.kind != Kind::Fill) continue;
            for (const PixelPoint& p : op.points) {
                if (p.x == limit) {
                    EXPECT_EQ(p.y, limit);
                    ++corners;
                }
                EXPECT_TRUE(x < 0 ? p.x <= 200 : p.x >= -200) << p.x;
            }
        }
        EXPECT_GT(corners, 0);
    }
}

TEST_F(DrawMeshTest, GridWithoutCellsTouchesNothing)
{
    CreateMesh(3, 3);
    const int sizes[][2] = {{1, 3}, {0, 3}, {3, 1}, {3, 0}, {1, 1}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(testing::Message() << size[0] << " rows, " << size[1] << " columns");
        g_rowCount = size[0];
        g_columnCount = size[1];
        DrawMesh(0, 0, 512);
        g_rowCount = 3;
        g_columnCount = 3;
        EXPECT_TRUE(surface_.log.empty());
    }
}

// Whatever brush creations fail: each fill uses the latest brush the call
// made, or the surface's own brush before the first; no brush is deleted
// while selected; the surface's brush is back and every brush gone at the end.
TEST_F(DrawMeshTest, BrushesAreNeverLeakedAndFailuresReuseTheCurrentBrush)
{
    const std::vector<std::size_t> failureSets[] = {{}, {0}, {3}, {0, 1}, {7}, {0, 1, 2, 3, 4, 5, 6, 7}};
    for (const std::vector<std::size_t>& failing : failureSets) {
        SCOPED_TRACE(testing::Message() << failing.size() << " failing, first " << (failing.empty() ? -1 : int(failing[0])));
        CreateMesh(3, 3);
        RecordingSurface surface;
        surface.failingCreations = failing;
        g_memDC = &surface;
        DrawMesh(-100, -50, 512);

        const BrushHandle stock = RecordingSurface::StockBrush();
        BrushHandle selected = stock;
        BrushHandle latest = stock;
        std::set<BrushHandle> alive;
        int fills = 0;
        int selects = 0;
        for (const RecordingSurface::Operation& op : surface.log) {
            switch (op.kind) {
            case Kind::Create:
                if (op.brush) {
                    alive.insert(op.brush);
                    latest = op.brush;
                }
                break;
            case Kind::Select:
                selected = op.brush;
                ++selects;
                break;
            case Kind::Fill:
                ++fills;
                EXPECT_EQ(op.current, latest) << "fill " << fills;
                break;
            case Kind::Delete:
                EXPECT_NE(op.brush, selected) << "deleted while selected";
                EXPECT_EQ(alive.erase(op.brush), 1u) << "deleted twice or never made";
                break;
            }
        }
        EXPECT_EQ(fills, 8);
        EXPECT_EQ(selected, stock);
        EXPECT_EQ(surface.current, stock);
        EXPECT_TRUE(alive.empty());
        EXPECT_EQ(surface.liveBrushes, 0u);
        if (failing.size() == 8) {
            EXPECT_EQ(selects, 0);
        }
    }
}

}  // namespace
