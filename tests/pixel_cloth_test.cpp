// The cloth in pixels of its own: what the page, the Wayland saver and the
// frame tool draw and show.
#include "tests/support/globals_fixture.h"
#include "saver/logic/pixel_cloth.h"
#include "render/pixel_format.h"
#include "mesh/random.h"
#include "render/raster_surface.h"

#include <algorithm>
#include <vector>

namespace {

class PixelClothTest : public GlobalsTest {
protected:
    void SetUp() override
    {
        GlobalsTest::SetUp();
        ResetSettings();
        g_random = NextRandom;
    }

    void TearDown() override
    {
        ReleasePixelCloth();
        g_startUpInterrupted = nullptr;
        GlobalsTest::TearDown();
    }
};

bool Interrupted()
{
    return true;
}

// The first paint and each tick, compared with the lifecycle run by hand on
// a surface of its own (COLORREF), converted into the cloth's format.
TEST_F(PixelClothTest, DrawsWhatTheLifecycleDrawsInTheFormatItIsGiven)
{
    const int width = 160, height = 100, ticks = 3;
    const unsigned seed = 11;
    std::vector<std::vector<std::uint32_t>> expected;
    {
        RasterSurface own(width, height);
        StartAnimation(own, seed, width, height);
        PaintFrame();
        expected.push_back(own.Pixels());
        for (int tick = 0; tick < ticks; ++tick) {
            TickAnimation();
            expected.push_back(own.Pixels());
        }
        ReleaseAnimation();
    }
    const PixelFormat xrgb = {0x00FF0000u, 0x0000FF00u, 0x000000FFu};
    const struct {
        const char* name;
        const PixelFormat* format;
    } formats[] = {{"COLORREF", &kColorRefFormat}, {"canvas RGBA", &kCanvasFormat}, {"XRGB8888", &xrgb}};
    for (const auto& f : formats) {
        SCOPED_TRACE(f.name);
        ASSERT_TRUE(StartPixelCloth(width, height, seed, *f.format));
        ASSERT_EQ(g_clothWidth, width);
        ASSERT_EQ(g_clothHeight, height);
        for (int frame = 0; frame <= ticks; ++frame) {
            if (frame > 0) TickPixelCloth();
            int differing = 0;
            for (std::size_t i = 0; i < expected[frame].size(); ++i)
                differing += g_clothPixels[i] != ConvertColor(expected[frame][i], *f.format);
            EXPECT_EQ(differing, 0) << "frame " << frame;
        }
    }
}

// A start lets the cloth before it go; one it cannot make leaves none.
TEST_F(PixelClothTest, RefusesSidesOutOfRangeAndLeavesNoCloth)
{
    const struct {
        int width, height;
    } refused[] = {{0, 10}, {10, 0}, {-1, 10}, {kMaxFrameSide + 1, 1}, {1, kMaxFrameSide + 1}};
    for (const auto& r : refused) {
        SCOPED_TRACE(testing::Message() << r.width << " x " << r.height);
        ASSERT_TRUE(StartPixelCloth(8, 8, 1, kCanvasFormat));
        EXPECT_FALSE(StartPixelCloth(r.width, r.height, 1, kCanvasFormat));
        EXPECT_EQ(g_clothPixels, nullptr);
        EXPECT_EQ(g_clothWidth, 0);
        EXPECT_EQ(g_clothHeight, 0);
        TickPixelCloth();  // without a cloth: nothing
    }
}

// A start-up that a front end ends (a stop signal) leaves the pixels black.
TEST_F(PixelClothTest, AnInterruptedStartPaintsNothing)
{
    g_startUpInterrupted = Interrupted;
    ASSERT_TRUE(StartPixelCloth(64, 48, 3, kCanvasFormat));
    EXPECT_TRUE(std::all_of(g_clothPixels, g_clothPixels + 64 * 48, [](std::uint32_t pixel) { return pixel == 0; }));
    ReleasePixelCloth();
    EXPECT_EQ(g_clothPixels, nullptr);
}

}  // namespace
