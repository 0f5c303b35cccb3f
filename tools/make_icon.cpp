// Makes the saver's icon, res/corvaplexine.ico, from a frame of the cloth
// drawn by the saver's own renderer:
//
//   corvaplexine-icon res/corvaplexine.ico
//   corvaplexine-icon --png SIZE corvaplexine.png
//
// The second form writes one image of the same artwork as a PNG file, for
// the Linux desktops' icon theme; the build runs it for the settings
// window's package.
//
// The frame is the saver's start-up and first paint at Size 6 and Line 100
// in a square window; a square of two cells from its middle is the artwork,
// so that the triangles still read at 16 pixels. Each image is the average
// of the artwork's pixels over its own pixel's area; the 4- and 8-bit ones
// then take the nearest colour of their own 16- or 256-colour median-cut
// palette. The seed is fixed, so every run writes the same file.
//
// The build does not run this: res/corvaplexine.ico is kept in the
// repository. After changing the artwork, run it from the source folder
// with the native build's program and commit the new file.
#include "saver/logic/animation.h"
#include "tools/icon_file.h"
#include "tools/palette.h"
#include "tools/png_file.h"
#include "render/raster_surface.h"
#include "saver/logic/settings.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

const char* const kProgram = "corvaplexine-icon";

const unsigned kSeed = 9;        // picked by eye: bright, with a few hues
const double kCellsAcross = 2;  // cells across the artwork
const int kArtSide = 768;       // pixels: a multiple of every image size
const int kIconSizes[] = {16, 24, 32, 48, 128};
const int kBitCounts[] = {4, 8, 24, 32};
const int kPngSize = 256;

// The saver's first frame in a square window whose middle kArtSide square
// holds kCellsAcross cells; returns that square, rows from the top.
std::vector<std::uint32_t> RenderArtwork()
{
    ResetSettings();
    g_size = 6;
    g_line = 100;  // the widest hue range, so a few cells show several hues
    const int window = static_cast<int>(kArtSide * g_size / kCellsAcross);
    RasterSurface surface(window, window);
    StartAnimation(surface, kSeed, window, window);
    PaintFrame();
    ReleaseAnimation();

    std::vector<std::uint32_t> art;
    const int left = (window - kArtSide) / 2;
    for (int y = 0; y < kArtSide; ++y)
        for (int x = 0; x < kArtSide; ++x) art.push_back(surface.Pixel(left + x, left + y));
    return art;
}

// The artwork at size x size: each pixel the mean of the square of artwork
// pixels it covers.
std::vector<std::uint32_t> Downsample(const std::vector<std::uint32_t>& art, int size)
{
    const int step = kArtSide / size;
    const unsigned area = step * step;
    std::vector<std::uint32_t> image;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            unsigned sum[3] = {0, 0, 0};
            for (int ay = y * step; ay < (y + 1) * step; ++ay)
                for (int ax = x * step; ax < (x + 1) * step; ++ax) {
                    const COLORREF c = art[static_cast<std::size_t>(ay) * kArtSide + ax];
                    sum[0] += RedOf(c);
                    sum[1] += GreenOf(c);
                    sum[2] += BlueOf(c);
                }
            image.push_back(MakeColor((sum[0] + area / 2) / area, (sum[1] + area / 2) / area,
                                      (sum[2] + area / 2) / area));
        }
    return image;
}

IconImage MakeImage(const std::vector<std::uint32_t>& pixels, int size, int bitCount)
{
    if (bitCount >= 24) return TrueColorIconImage(size, bitCount, pixels);
    const std::vector<COLORREF> palette = MedianCutPalette(pixels, std::size_t{1} << bitCount);
    return PalettedIconImage(size, bitCount, palette, MapToPalette(pixels, palette));
}

// The artwork at one size as a PNG file: a size that divides the
// artwork's side, up to kPngSize.
int WriteOnePng(const char* sizeText, const char* path)
{
    const int size = std::atoi(sizeText);
    if (size < 1 || size > kPngSize || kArtSide % size != 0) {
        std::fprintf(stderr, "%s: a PNG's size divides %d, up to %d\n", kProgram, kArtSide, kPngSize);
        return 2;
    }
    const std::vector<std::uint32_t> image = Downsample(RenderArtwork(), size);
    std::string error;
    if (!WritePng(path, size, size, image.data(), error)) {
        std::fprintf(stderr, "%s: %s\n", kProgram, error.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc == 4 && std::string(argv[1]) == "--png") return WriteOnePng(argv[2], argv[3]);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.ico\n       %s --png SIZE OUTPUT.png\n", kProgram, kProgram);
        return 2;
    }
    const std::vector<std::uint32_t> art = RenderArtwork();

    std::vector<IconImage> images;
    for (int size : kIconSizes) {
        const std::vector<std::uint32_t> pixels = Downsample(art, size);
        for (int bitCount : kBitCounts) images.push_back(MakeImage(pixels, size, bitCount));
    }
    std::vector<std::uint8_t> png;
    if (!EncodeOpaquePng(kPngSize, kPngSize, Downsample(art, kPngSize), png)) {
        std::fprintf(stderr, "%s: cannot encode the %d-pixel PNG\n", kProgram, kPngSize);
        return 1;
    }
    images.push_back(PngIconImage(kPngSize, std::move(png)));

    std::string error;
    if (!WriteIconFile(argv[1], images, error)) {
        std::fprintf(stderr, "%s: %s\n", kProgram, error.c_str());
        return 1;
    }
    std::printf("%s: wrote %s (%zu images)\n", kProgram, argv[1], images.size());
    return 0;
}
