// Renders the screen saver as a front end shows it: the saver's own start-up
// for a window of the given size and settings, its first paint, then N
// ticks. The last frame is written as a PNG, or with --animate every frame,
// the first paint's and each tick's, as an animated WebP.
#include "saver/logic/animation.h"
#include "tools/frame_options.h"
#include "saver/logic/pixel_cloth.h"
#include "render/pixel_format.h"
#include "tools/png_file.h"
#include "saver/logic/program_opening.h"
#include "tools/webp_animation.h"

#include <cstdio>
#include <optional>
#include <string>

namespace {

const char* const kProgram = "corvaplexine-frame";

}  // namespace

int main(int argc, char* argv[])
{
    std::vector<OptionValue> values;
    if (const std::optional<int> code = OpenProgram(kProgram, FrameUsage(), FrameTable(), argc, argv, values))
        return *code;
    FrameOptions options;
    std::string error;
    if (!ReadFrameOptions(values, options, error)) return FailProgram(kProgram, 2, error);

    ApplySettingOptions(values);
    const unsigned seed = options.seed ? *options.seed : ClockSeed();
    if (!StartPixelCloth(options.width, options.height, seed, kColorRefFormat))
        return FailProgram(kProgram, 1, "not enough memory for a picture of " + std::to_string(options.width) +
                                            " x " + std::to_string(options.height) + " pixels");
    std::optional<WebPAnimation> animation;
    if (options.framesPerSecond) animation.emplace(options.width, options.height, *options.framesPerSecond);
    // An animation keeps every frame painted; a PNG only the last.
    const auto keep = [&] { return !animation || animation->AddFrame(g_clothPixels, error); };
    bool kept = keep();
    for (int frame = 0; frame < options.frames && kept; ++frame) {
        TickPixelCloth();
        kept = keep();
    }

    const bool written = kept && (animation ? animation->Write(options.output, error)
                                            : WritePng(options.output, options.width, options.height,
                                                       g_clothPixels, error));
    ReleasePixelCloth();
    if (!written) return FailProgram(kProgram, 1, error);
    if (animation)
        std::printf("%s: wrote %s (%d x %d, %d frame%s at %d a second, seed %u)\n", kProgram,
                    options.output.c_str(), options.width, options.height, animation->FrameCount(),
                    animation->FrameCount() == 1 ? "" : "s", *options.framesPerSecond, seed);
    else
        std::printf("%s: wrote %s (%d x %d, seed %u)\n", kProgram, options.output.c_str(), options.width,
                    options.height, seed);
    return 0;
}
