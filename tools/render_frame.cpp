// Renders the screen saver into a PNG: the saver's own start-up for a window
// of the given size and settings, its first paint, then N more
// tick-and-paint cycles; the last frame is written out.
#include "animation.h"
#include "frame_options.h"
#include "png_file.h"
#include "raster_surface.h"
#include "version.h"

#include <cstdio>

namespace {

const char* const kProgram = "corvaplexine-frame";

}  // namespace

int main(int argc, char* argv[])
{
    FrameOptions options;
    std::string error;
    if (!ParseFrameOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "%s: %s\n", kProgram, error.c_str());
        return 2;
    }
    if (options.help) {
        std::printf("%s\n", FrameUsage().c_str());
        return 0;
    }
    if (options.version) {
        std::printf("%s %s\n", kProgram, CORVAPLEXINE_VERSION);
        return 0;
    }

    ApplySettingOptions(options.values);
    RasterSurface surface(options.width, options.height);
    const unsigned seed = options.seed ? *options.seed : ClockSeed();
    StartAnimation(surface, seed, options.width, options.height);
    PaintFrame();
    for (int frame = 0; frame < options.frames; ++frame) {
        StepAnimation();
        PaintFrame();
    }
    ReleaseAnimation();

    if (!WritePng(options.output, surface.Width(), surface.Height(), surface.Pixels(), error)) {
        std::fprintf(stderr, "%s: %s\n", kProgram, error.c_str());
        return 1;
    }
    std::printf("%s: wrote %s (%d x %d, seed %u)\n", kProgram, options.output.c_str(), options.width,
                options.height, seed);
    return 0;
}
