// Colours converted to an X visual's pixel format, and a raster surface
// drawing into a buffer it is given, in that format.
#include "render/pixel_format.h"
#include "render/raster_surface.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const PixelFormat kRgb = {0x00FF0000, 0x0000FF00, 0x000000FF};  // the usual TrueColor visual
const PixelFormat kRgb565 = {0xF800, 0x07E0, 0x001F};
const PixelFormat kRgb30 = {0x3FF00000, 0x000FFC00, 0x000003FF};
const PixelFormat kArgb = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};  // a depth-32 visual

struct ConversionCase {
    const char* what;
    PixelFormat format;
    COLORREF color;
    std::uint32_t pixel;
};

TEST(PixelFormatTest, ConvertsEachChannelIntoItsMask)
{
    const ConversionCase cases[] = {
        {"COLORREF to itself", kColorRefFormat, 0x00123456, 0x00123456},
        {"TrueColor swaps red and blue", kRgb, 0x00123456, 0x00563412},
        {"TrueColor red", kRgb, 0x000000FF, 0x00FF0000},
        {"TrueColor blue", kRgb, 0x00FF0000, 0x000000FF},
        {"TrueColor white", kRgb, 0x00FFFFFF, 0x00FFFFFF},
        {"top byte of the colour ignored", kRgb, 0xFF000000, 0},
        {"5-6-5 white fills every mask", kRgb565, 0x00FFFFFF, 0xFFFF},
        {"5-6-5 mid grey rounds to nearest", kRgb565, 0x00808080, (16u << 11) | (32u << 5) | 16u},
        {"5-6-5 one step of red is below half a step", kRgb565, 0x00000004, 0},
        {"10 bits a channel, full red", kRgb30, 0x000000FF, 0x3FF00000},
        {"10 bits a channel, 1 becomes 4", kRgb30, 0x00010000, 4},
        {"no mask for a channel", PixelFormat{0x00FF0000, 0x0000FF00, 0}, 0x00FFFFFF, 0x00FFFF00},
        {"ARGB colours are opaque", kArgb, 0x00123456, 0xFF563412},
        {"ARGB black is opaque too", kArgb, 0x00000000, 0xFF000000},
    };
    for (const ConversionCase& k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(ConvertColor(k.color, k.format), k.pixel);
    }
}

void Fill(RasterSurface& surface, COLORREF color, PixelPoint a, PixelPoint b, PixelPoint c)
{
    const PixelPoint points[3] = {a, b, c};
    BrushHandle brush = surface.CreateBrush(color);
    BrushHandle stock = surface.SelectBrush(brush);
    surface.FillTriangle(points);
    surface.SelectBrush(stock);
    surface.DeleteBrush(brush);
}

// The surface converts a brush's colour by looking its channels up: every
// value of every channel, beside others in the same colour, must come out
// as ConvertColor gives it, in every format.
TEST(PixelFormatTest, BrushesFillWithTheConvertedColourInEveryFormat)
{
    const PixelFormat formats[] = {kColorRefFormat, kRgb, kRgb565, kRgb30, kArgb, kCanvasFormat,
                                   PixelFormat{0x00FF0000, 0x0000FF00, 0}};
    const PixelPoint cover[3] = {{0, 0}, {4, 0}, {0, 4}};  // covers pixel (0, 0)
    for (const PixelFormat& format : formats) {
        SCOPED_TRACE(testing::Message() << std::hex << format.redMask << " " << format.greenMask << " "
                                        << format.blueMask << " " << format.alphaMask);
        std::uint32_t pixel = 0;
        RasterSurface surface(&pixel, 1, 1, sizeof pixel, format);
        for (unsigned v = 0; v < 256; ++v) {
            const COLORREF colors[] = {MakeColor(v, 0, 0), MakeColor(0, v, 0), MakeColor(0, 0, v),
                                       MakeColor(v, 255 - v, (v * 37) & 0xFF), 0xFF000000u | MakeColor(v, v, v)};
            for (COLORREF color : colors) {
                Fill(surface, color, cover[0], cover[1], cover[2]);
                EXPECT_EQ(pixel, ConvertColor(color, format)) << std::hex << color;
            }
        }
    }
}

// A given buffer with padding at the end of every row: the surface fills the
// same pixels as one with its own buffer, each in the buffer's format, and
// never touches the padding or what it does not draw. The format has alpha,
// where even white differs from its COLORREF.
TEST(PixelFormatTest, SurfaceOnAGivenBufferDrawsInItsFormatWithinItsRows)
{
    const int width = 13, height = 9, rowPixels = 16;
    const std::uint32_t untouched = 0xA5A5A5A5;
    std::vector<std::uint32_t> buffer(rowPixels * height, untouched);
    RasterSurface given(buffer.data(), width, height, rowPixels * sizeof(std::uint32_t), kArgb);
    RasterSurface own(width, height);
    const COLORREF colors[] = {0x00102030, 0x00FFFFFF, 0x000000FF};
    const PixelPoint shapes[][3] = {{{-5, -5}, {40, 0}, {0, 30}}, {{2, 1}, {11, 3}, {5, 8}}, {{6, 0}, {13, 9}, {0, 9}}};
    for (int i = 0; i < 3; ++i) {
        Fill(given, colors[i], shapes[i][0], shapes[i][1], shapes[i][2]);
        Fill(own, colors[i], shapes[i][0], shapes[i][1], shapes[i][2]);
    }
    // The stock brush is white in the given format too.
    const PixelPoint corner[3] = {{0, 0}, {3, 0}, {0, 3}};
    given.FillTriangle(corner);
    own.FillTriangle(corner);

    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < rowPixels; ++x) {
            const std::uint32_t stored = buffer[y * rowPixels + x];
            if (x >= width) {
                EXPECT_EQ(stored, untouched) << "padding at " << x << "," << y;
                continue;
            }
            EXPECT_EQ(stored, ConvertColor(own.Pixel(x, y), kArgb)) << x << "," << y;
            EXPECT_EQ(given.Pixel(x, y), stored);
        }
    }
    EXPECT_TRUE(given.Pixels().empty());
}

}  // namespace
