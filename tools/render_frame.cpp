// Renders the screen saver into a PNG: the saver's own start-up for a window
// of the given size and settings, its first paint, then N more
// tick-and-paint cycles; the last frame is written out.
#include "animation.h"
#include "frame_options.h"
#include "mesh.h"
#include "png_file.h"
#include "raster_surface.h"
#include "settings.h"

#include <cstdio>
#include <ctime>

namespace {

const char* const kProgram = "corvaplexine-frame";

// As the settings store loads them: defaults, then each given value clamped
// into its setting's range (a Size below 6 becomes 6).
void ApplySettings(const FrameOptions& options)
{
    ResetSettings();
    for (int i = 0; i < kSettingCount; ++i)
        if (options.settings[i]) *g_settings[i].value = ClampSetting(g_settings[i], *options.settings[i]);
}

}  // namespace

int main(int argc, char* argv[])
{
    FrameOptions options;
    std::string error;
    if (!ParseFrameOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "%s: %s\n", kProgram, error.c_str());
        return 2;
    }

    ApplySettings(options);
    DeriveParameters(options.width);
    RasterSurface surface(options.width, options.height);
    g_memDC = &surface;
    const unsigned seed = options.seed ? *options.seed : static_cast<unsigned>(std::time(nullptr));
    StartAnimation(seed, options.height);
    PaintFrame();
    for (int frame = 0; frame < options.frames; ++frame) {
        RelaxMesh();
        PaintFrame();
    }
    g_memDC = nullptr;

    if (!WritePng(options.output, surface.Width(), surface.Height(), surface.Pixels(), error)) {
        std::fprintf(stderr, "%s: %s\n", kProgram, error.c_str());
        return 1;
    }
    std::printf("%s: wrote %s (%d x %d, seed %u)\n", kProgram, options.output.c_str(), options.width,
                options.height, seed);
    return 0;
}
