// The 1536-step hue wheel with its shading.
#include "render/color.h"

#include <gtest/gtest.h>

namespace {

struct HueCase {
    double shade, hue;
    unsigned red, green, blue;
};

TEST(HueToColorTest, WheelSegmentsReductionAndShading)
{
    const HueCase cases[] = {
        // pure colours and segment boundaries: the ramp has no jumps
        {1, 0, 255, 0, 0},         {1, 1024, 0, 0, 255},      {1, 255.9, 255, 255, 0},
        {1, 256, 255, 255, 0},     {1, 511.9, 0, 255, 0},     {1, 768, 0, 255, 255},
        {1, 1280, 255, 0, 255},    {1, 1535.9, 255, 0, 0},
        // reduced by one turn
        {1, 1536, 255, 0, 0},      {1, -1, 255, 0, 0},        {1, -128, 255, 0, 127},
        // shading scales every channel and truncates
        {0, 100, 127, 50, 0},      {0, -128, 127, 0, 63},     {-1, 700, 0, 0, 0},
        {-1, 1400, 0, 0, 0},       {0.5, 1408, 191, 0, 95},   {-0.5, 600, 0, 63, 22},
        // beyond one turn the once-reduced value goes through unchanged
        {1, 3072, 255, 0, 255},    {0.5, 3072, 191, 0, 0},    {1, -1600.5, 255, 192, 0},
    };
    for (const HueCase& k : cases) {
        SCOPED_TRACE(testing::Message() << "HueToColor(" << k.shade << ", " << k.hue << ")");
        const COLORREF color = HueToColor(k.shade, k.hue);
        EXPECT_EQ(RedOf(color), k.red);
        EXPECT_EQ(GreenOf(color), k.green);
        EXPECT_EQ(BlueOf(color), k.blue);
        EXPECT_EQ(color >> 24, 0u);
    }
}

// The renderer reads the wheel once per cell and shades it per triangle:
// the two halves must give HueToColor's colour for every hue and shade,
// including hues beyond one turn, whose channels leave 0 to 255.
TEST(HueToColorTest, WheelThenShadeIsHueToColor)
{
    const double hues[] = {-1600.5, -1536, -128, -0.5, 0, 100, 255.9, 256, 511.9, 512, 767.5, 768,
                           1023.9, 1024, 1279.9, 1280, 1408, 1535.9, 1536, 2000, 3071.9, 3072};
    const double shades[] = {-1, -0.5, -1e-9, 0, 0.3, 0.5, 0.999, 1};
    for (double hue : hues) {
        const WheelColor wheel = WheelColorOf(hue);
        for (double shade : shades) {
            SCOPED_TRACE(testing::Message() << "HueToColor(" << shade << ", " << hue << ")");
            EXPECT_EQ(ShadeWheelColor(shade, wheel), HueToColor(shade, hue));
        }
    }
    const WheelColor beyond = WheelColorOf(-1600.5);  // reduced once to -64.5
    EXPECT_EQ(beyond.red, 255);
    EXPECT_EQ(beyond.green, -64);
    EXPECT_EQ(beyond.blue, 0);
}

TEST(HueToColorTest, RedSitsInTheLowByte)
{
    EXPECT_EQ(HueToColor(1, 0), 0x000000FFu);
    EXPECT_EQ(HueToColor(1, 1024), 0x00FF0000u);
}

}  // namespace
