// Runs the cloth for a million steps at each corner of the Speed and Color
// settings (Size 100, 1920 x 1080, fixed seed) and reports how far any node
// strayed from where it was laid out. Undamped springs must neither blow up
// nor drift: a position that stops being finite fails the run.
#include "animation.h"
#include "mesh.h"
#include "settings.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>

namespace {

const int kSteps = 1000000;
const unsigned kSeed = 20240601;

// Largest distance of any node from its laid-out place; negative once a
// position is not finite.
double LargestDisplacement()
{
    double largest = 0;
    for (int c = 0; c < g_columnCount; ++c) {
        for (int r = 0; r < g_rowCount; ++r) {
            const Vec3& p = g_columns[c][r].pos;
            if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return -1;
            Vec3 home{c + 0.5 * (r % 2), static_cast<double>(r), 0.0};
            Vec3 d;
            largest = std::fmax(largest, VecLength(VecSub(d, p, home)));
        }
    }
    return largest;
}

bool Soak(int speed, int color)
{
    ResetSettings();
    g_speed = speed;
    g_color = color;
    g_size = 100;
    StartAnimation(kSeed, 1920, 1080);

    double largest = LargestDisplacement();
    int worstStep = 0;
    for (int step = 1; step <= kSteps; ++step) {
        RelaxMesh();
        const double now = LargestDisplacement();
        if (now < 0) {
            std::printf("speed %3d color %3d: position not finite at step %d\n", speed, color, step);
            ReleaseAnimation();
            return false;
        }
        if (now > largest) {
            largest = now;
            worstStep = step;
        }
    }
    std::printf("speed %3d color %3d: largest displacement %.6f cells (step %d), last step %.6f\n", speed, color,
                largest, worstStep, LargestDisplacement());
    std::fflush(stdout);
    ReleaseAnimation();
    return true;
}

}  // namespace

int main()
{
    bool finite = true;
    for (int speed : {0, 100})
        for (int color : {0, 100}) finite = Soak(speed, color) && finite;
    return finite ? 0 : 1;
}
