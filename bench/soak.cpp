// The long run of the cloth: how far any node strays from where it was laid
// out, step after step, and whether the cloth runs away (IsRunawayDisplacement),
// where the saver would start it afresh.
//
//   corvaplexine-soak
//       a million steps at each corner of Speed and Color (Size 100,
//       1920 x 1080, fixed seed), one line each
//   corvaplexine-soak [--steps N] [--window N] [--seed S] [--output FILE]
//                     [--speed V] [--color V] [--size V] [--line V] [--roll V]
//       one run (Size 100 unless given), a line per window of steps with
//       the largest displacement in it; --output writes the last frame
//   corvaplexine-soak --help | --version
//
// Run by hand, in the background for long runs; never by the tests.
#include "saver/logic/animation.h"
#include "mesh/mesh.h"
#include "saver/logic/program_opening.h"
#include "tools/png_file.h"
#include "render/raster_surface.h"
#include "saver/logic/settings.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace {

const char* const kProgram = "corvaplexine-soak";
const int kWidth = 1920;
const int kHeight = 1080;

struct Soak {
    long long steps = 1000000;
    long long window = 0;  // steps per reported line; 0: one line at the end
    unsigned seed = 20240601;
    std::string output;    // PNG of the last frame; empty: none
};

const std::vector<OptionRow>& SoakTable()
{
    static const std::vector<OptionRow> table = ProgramTableWith({
        {"--steps", OptionKind::Whole, 1, 1000000000000LL, "N", "the steps of the run"},
        {"--window", OptionKind::Whole, 1, 1000000000000LL, "N", "the steps over which each largest displacement is taken"},
        kSeedRow,
        {"--output", OptionKind::Text, 0, 0, "FILE", "write the last frame as a PNG file"},
    });
    return table;
}

// Runs the cloth at the settings as they stand, on a surface of kWidth x
// kHeight. Returns false when it ran away, at the step where the saver would
// start afresh.
bool Run(RasterSurface& surface, const Soak& soak, const char* label)
{
    StartAnimation(surface, soak.seed, kWidth, kHeight);
    double largest = 0;
    long long worstStep = 0;
    double windowLargest = 0;
    bool ranAway = false;
    for (long long step = 1; step <= soak.steps; ++step) {
        RelaxMesh();
        const double now = LargestDisplacement();
        if (IsRunawayDisplacement(now)) {
            std::printf("%s: ran away at step %lld (largest displacement %g cells): the saver starts afresh here\n",
                        label, step, now);
            ranAway = true;
            break;
        }
        if (now > windowLargest) windowLargest = now;
        if (now > largest) {
            largest = now;
            worstStep = step;
        }
        if (soak.window && step % soak.window == 0) {
            std::printf("%s: steps to %lld: largest displacement %.4f cells\n", label, step, windowLargest);
            std::fflush(stdout);
            windowLargest = 0;
        }
    }
    if (!ranAway)
        std::printf("%s: largest displacement %.6f cells (step %lld), last step %.6f\n", label, largest, worstStep,
                    LargestDisplacement());
    std::fflush(stdout);
    return !ranAway;
}

// Paints the cloth as it stands onto the surface of the run and writes it.
bool WriteFrame(const RasterSurface& surface, const std::string& output)
{
    PaintFrame();
    std::string error;
    return WritePng(output, kWidth, kHeight, surface.Pixels().data(), error) || FailProgram(kProgram, 1, error) == 0;
}

// The four corners of Speed and Color, a million steps each.
int SoakCorners()
{
    bool calm = true;
    RasterSurface surface(kWidth, kHeight);
    for (int speed : {0, 100}) {
        for (int color : {0, 100}) {
            ResetSettings();
            g_speed = speed;
            g_color = color;
            g_size = 100;
            char label[32];
            std::snprintf(label, sizeof label, "speed %3d color %3d", speed, color);
            calm = Run(surface, Soak{}, label) && calm;
            ReleaseAnimation();
        }
    }
    return calm ? 0 : 1;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc == 1) return SoakCorners();

    std::vector<OptionValue> values;
    const std::vector<OptionRow>& table = SoakTable();
    if (const std::optional<int> code = OpenProgram(kProgram, UsageLine(kProgram, table), table, argc, argv, values))
        return *code;
    Soak soak;
    if (const OptionValue* v = FindOption(values, "--steps")) soak.steps = v->number;
    if (const OptionValue* v = FindOption(values, "--window")) soak.window = v->number;
    soak.seed = GivenSeed(values).value_or(soak.seed);
    if (const OptionValue* v = FindOption(values, "--output")) soak.output = v->text;
    ApplySettingOptions(values);
    if (!FindOption(values, "--size")) g_size = 100;

    char label[64];
    std::snprintf(label, sizeof label, "speed %d color %d size %d", g_speed, g_color, g_size);
    RasterSurface surface(kWidth, kHeight);
    const bool calm = Run(surface, soak, label);
    const bool written = soak.output.empty() || WriteFrame(surface, soak.output);
    ReleaseAnimation();
    return calm && written ? 0 : 1;
}
