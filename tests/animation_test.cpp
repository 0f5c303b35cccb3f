// The saver's start-up and its per-frame paint, free of any window.
#include "render/draw_mesh.h"
#include "tests/support/globals_fixture.h"
#include "render/raster_surface.h"
#include "tests/support/recording_surface.h"
#include "tests/support/scripted_random.h"

#include <cmath>
#include <limits>
#include <map>
#include <utility>
#include <vector>

namespace {

class AnimationTest : public GlobalsTest {
protected:
    void SetUp() override
    {
        GlobalsTest::SetUp();
        ResetSettings();
    }

    // Start-up for a window with the two opening draws scripted; every later
    // draw is 50, so the mesh stays at rest and stays put.
    void Start(int width, int height, int size, int r1 = 0, int r2 = 0)
    {
        g_size = size;
        g_random = UseScript({r1, r2});
        StartAnimation(surface_, 1, width, height);
    }

    RecordingSurface surface_;
};

TEST_F(AnimationTest, OpeningDrawsSetHueOffsetThenAngle)
{
    struct Case {
        int r1, r2;
        double hueOffset, rollAngle;
    };
    const Case cases[] = {{0, 0, 0, 0},
                          {1, 1, 15.36, 0.062831852},
                          {199, 99, 1520.64, 6.220353348},
                          {32767, 32767, 1029.12, 4.209734084},
                          {3, 57, 46.08, 3.581415564}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "r1 " << k.r1 << " r2 " << k.r2);
        Start(152, 112, 6, k.r1, k.r2);
        EXPECT_DOUBLE_EQ(g_hueOffset, k.hueOffset);
        EXPECT_DOUBLE_EQ(g_rollAngle, k.rollAngle);
    }
}

TEST_F(AnimationTest, MeshFitsTheWindowAndIsDrawnFromTheTruncatedOrigin)
{
    struct Case {
        int width, height, size;
        int columns, rows;
        int originX, originY;
    };
    const Case cases[] = {{1920, 1080, 6, 9, 6, -320, -160},
                          {1366, 768, 6, 9, 6, -227, -113},
                          {1920, 1080, 100, 103, 59, -19, -9},
                          {152, 112, 6, 9, 7, -25, -12}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.width << " x " << k.height << " size " << k.size);
        Start(k.width, k.height, k.size);
        EXPECT_EQ(g_columnCount, k.columns);
        EXPECT_EQ(g_rowCount, k.rows);
        EXPECT_EQ(g_script.draws, 2u + 3u * (k.columns - 2) * (k.rows - 2));

        surface_.log.clear();
        PaintFrame();
        // The first fill is cell (0, 1)'s first triangle; its last corner is node (0, 0).
        const RecordingSurface::Operation* first = nullptr;
        for (const RecordingSurface::Operation& op : surface_.log)
            if (!first && op.kind == RecordingSurface::Kind::Fill) first = &op;
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->points[2].x, k.originX);
        EXPECT_EQ(first->points[2].y, k.originY);
    }
}

TEST_F(AnimationTest, FirstPaintAdvancesHueAndAngleThenDrawsWithThem)
{
    g_line = 33;
    g_roll = 70;
    Start(640, 480, 8, 1, 1);
    PaintFrame();
    EXPECT_DOUBLE_EQ(g_hueOffset, 15.36 + 0.5);
    EXPECT_DOUBLE_EQ(g_rollAngle, 0.062831852 + 0.07);

    // The paint's fills are those of DrawMesh with the advanced values and
    // hueEnd = offset + span.
    RecordingSurface direct;
    g_memDC = &direct;
    DrawMesh(-80, -40, g_hueOffset + 337);
    ASSERT_EQ(surface_.log.size(), direct.log.size());
    for (std::size_t i = 0; i < direct.log.size(); ++i)
        EXPECT_EQ(surface_.log[i].color, direct.log[i].color) << "operation " << i;
}

TEST_F(AnimationTest, HueAndAngleWrapOnceAtAFullTurn)
{
    struct Case {
        double hueOffset, rollAngle, rollStep;
        double hueAfter, angleAfter;
    };
    const Case cases[] = {
        {1535.5, 6.28, 0.01, 0.0, 6.29 - 6.2831852},  // 6.2831852, not 2 pi
        {1535.4, 6.2781852, 0.01, 1535.9, 0.005},
        {100, 1.0, 0.0, 100.5, 1.0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "hue " << k.hueOffset << " angle " << k.rollAngle);
        Start(152, 112, 6);
        g_hueOffset = k.hueOffset;
        g_rollAngle = k.rollAngle;
        g_rollStep = k.rollStep;
        PaintFrame();
        EXPECT_DOUBLE_EQ(g_hueOffset, k.hueAfter);
        EXPECT_NEAR(g_rollAngle, k.angleAfter, 1e-12);
    }
}

// A cloth that has run away, whether a position is no longer a number or a
// node has strayed past the bound, is started afresh in the same tick: new
// draws for hue and angle, a new mesh for the same window. One that has not
// keeps going.
TEST_F(AnimationTest, RunawayClothStartsAfreshWithinTheTick)
{
    struct Case {
        const char* what;
        double offset;  // added to node (2, 2)'s x
        bool restarts;
    };
    const Case cases[] = {
        {"not a number", std::numeric_limits<double>::quiet_NaN(), true},
        {"infinite", std::numeric_limits<double>::infinity(), true},
        {"far past the bound", kRunawayCells + 10, true},
        {"within the bound", kRunawayCells - 1, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Start(320, 240, 6, 3, 57);
        const int columns = g_columnCount, rows = g_rowCount;
        Node(2, 2).pos.x += k.offset;
        EXPECT_TRUE(ClothHasRunAway() || !k.restarts);

        g_random = UseScript({1, 1});
        StepAnimation();
        EXPECT_FALSE(ClothHasRunAway());
        EXPECT_EQ(g_memDC, &surface_) << "the restart draws on the same surface";
        EXPECT_EQ(g_columnCount, columns);
        EXPECT_EQ(g_rowCount, rows);
        if (k.restarts) {
            EXPECT_DOUBLE_EQ(g_hueOffset, 15.36);
            EXPECT_DOUBLE_EQ(g_rollAngle, 0.062831852);
            EXPECT_EQ(g_script.draws, 2u + 3u * (columns - 2) * (rows - 2));
            EXPECT_EQ(LargestDisplacement(), 0.0) << "every later draw is 50: a cloth at rest";
        } else {
            EXPECT_DOUBLE_EQ(g_hueOffset, 46.08);
            EXPECT_EQ(g_script.draws, 0u);
            EXPECT_GT(LargestDisplacement(), kRunawayCells - 3);
        }
    }
}

// The triangles a paint drew, with their colours.
std::vector<std::pair<COLORREF, std::vector<int>>> Fills(const RecordingSurface& surface)
{
    std::vector<std::pair<COLORREF, std::vector<int>>> fills;
    std::map<BrushHandle, COLORREF> colors;
    for (const RecordingSurface::Operation& op : surface.log) {
        if (op.kind == RecordingSurface::Kind::Create) colors[op.brush] = op.color;
        if (op.kind != RecordingSurface::Kind::Fill) continue;
        std::vector<int> corners;
        for (const PixelPoint& point : op.points) corners.insert(corners.end(), {point.x, point.y});
        fills.emplace_back(colors[op.current], corners);
    }
    return fills;
}

// A tick steps the cloth and then paints it, so that the picture N ticks
// after a start is the same on every front end: it draws the cloth after
// its step. One that painted first would draw it as it was before.
TEST_F(AnimationTest, ATickStepsTheClothBeforeItPaints)
{
    g_random = NextRandom;
    const auto painted = [&](void (*before)(), void (*paint)()) {
        StartAnimation(surface_, 5, 320, 240);
        before();
        surface_.log.clear();
        paint();
        return Fills(surface_);
    };
    const auto nothing = [] {};
    const auto tick = painted(nothing, TickAnimation);
    const auto stepThenPaint = painted(StepAnimation, PaintFrame);
    const auto paintAlone = painted(nothing, PaintFrame);
    ASSERT_FALSE(tick.empty());
    ASSERT_NE(paintAlone, stepThenPaint) << "the step moves no triangle: the order would not show";
    EXPECT_EQ(tick, stepThenPaint) << "a tick does not draw the cloth after its step";
}

int g_asked = 0;      // times the start-up asked whether it is interrupted
int g_stopAtAsk = 0;  // the ask that answers yes

bool InterruptAtAsk()
{
    return ++g_asked >= g_stopAtAsk;
}

// The start-up asks before each of its 200 relaxation steps and ends at the
// first yes; while the answer is no, the cloth is the one of a start-up
// that is never asked.
TEST_F(AnimationTest, StartUpEndsBeforeTheRelaxationStepWhereItIsInterrupted)
{
    RasterSurface surface(320, 240);
    g_random = NextRandom;
    StartAnimation(surface, 5, 320, 240);
    const MeshNode complete = Node(3, 3);

    struct Case {
        int stopAtAsk;
        int asked;
        bool completes;
    };
    const Case cases[] = {{1, 1, false}, {150, 150, false}, {201, 200, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "interrupted at ask " << k.stopAtAsk);
        g_asked = 0;
        g_stopAtAsk = k.stopAtAsk;
        g_startUpInterrupted = InterruptAtAsk;
        StartAnimation(surface, 5, 320, 240);
        g_startUpInterrupted = nullptr;
        EXPECT_EQ(g_asked, k.asked);
        const bool same = Node(3, 3).pos.x == complete.pos.x && Node(3, 3).pos.y == complete.pos.y &&
                          Node(3, 3).pos.z == complete.pos.z;
        EXPECT_EQ(same, k.completes);
    }
}

// Every native front end draws a window's side at FrameSide of it: the
// side itself up to the largest frame, that one beyond, by a pixel or by far.
TEST(FrameSideTest, ASideIsKeptUpToTheLargestFrameAndClampedBeyondIt)
{
    const std::pair<int, int> cases[] = {
        {1, 1}, {1080, 1080}, {16383, 16383}, {16384, 16384}, {16385, 16384}, {16384 + 616, 16384},
        {std::numeric_limits<int>::max(), 16384},
    };
    for (const auto& [side, drawn] : cases) EXPECT_EQ(FrameSide(side), drawn) << side;
    static_assert(kMaxFrameSide == 16384, "the sides above are about this largest frame");
}

// A window that cannot show a cell of a pixel or more (no width, or
// narrower than Size pixels) gets the smallest grid; one of no height gets
// one row of cells. All of them start, step and paint without fault (the
// sanitizer build runs this too).
TEST_F(AnimationTest, EmptyAndTinyWindowsGetABoundedGrid)
{
    struct Case {
        int width, height, size;
        int columns, rows;
    };
    const Case cases[] = {
        {0, 1080, 100, 3, 3},   {1920, 0, 100, 103, 3}, {1, 1, 6, 3, 3},
        {1, 16384, 100, 3, 3},  {5, 1080, 6, 3, 3},     {6, 20, 6, 9, 23},
        {0, 0, 6, 3, 3},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.width << " x " << k.height << " size " << k.size);
        RasterSurface surface(k.width, k.height);
        g_random = NextRandom;
        g_size = k.size;
        StartAnimation(surface, 1, k.width, k.height);
        EXPECT_EQ(g_columnCount, k.columns);
        EXPECT_EQ(g_rowCount, k.rows);
        PaintFrame();
        StepAnimation();
        PaintFrame();
        ReleaseAnimation();
        EXPECT_EQ(g_columnCount, 0);
        EXPECT_EQ(g_memDC, nullptr);
    }
}

}  // namespace
