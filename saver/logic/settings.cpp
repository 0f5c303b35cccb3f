/*
 * Keeps the integer settings and turns them into the numbers the drawing uses. The table points at
 * each global, so resetting and loading write through it without naming a setting.
 * DeriveParameters reads the globals as they stand and must run again after a change for it to
 * take effect.
 */
#include "saver/logic/settings.h"

#include "render/draw_mesh.h"
#include "mesh/mesh.h"
#include "res/resource.h"

#include <cmath>

// winuser.h names an old cursor IDC_SIZE; included after resource.h it would
// take the control id's place in the table.
static_assert(IDC_SIZE == 1001, "IDC_SIZE must be the Size trackbar's id");

int g_speed = 50;
int g_color = 50;
int g_size = 6;
int g_line = 50;
int g_roll = 10;

// What DeriveParameters gives for the default line of 50 and roll of 10.
double g_hueSpan = 512.0;
double g_rollStep = 0.01;

const SettingInfo g_settings[kSettingCount] = {
    {"Corvaplexine_Speed", "--speed", "how fast the sheet deforms", &g_speed, 50, 0, 100, IDC_SPEED},
    {"Corvaplexine_Color", "--color", "how fast the colours change through the depth of the ripples", &g_color, 50, 0,
     100, IDC_COLOR},
    {"Corvaplexine_Size", "--size", "how many cells span the window", &g_size, 6, 6, 100, IDC_SIZE},
    {"Corvaplexine_Line", "--line", "how wide the hue range across the sheet is", &g_line, 50, 0, 100, IDC_LINE},
    {"Corvaplexine_Roll", "--roll", "how fast the hue gradient turns", &g_roll, 10, 0, 100, IDC_ROLL},
};

int ClampSetting(const SettingInfo& setting, int value)
{
    if (value < setting.minimum) return setting.minimum;
    if (value > setting.maximum) return setting.maximum;
    return value;
}

void ResetSettings()
{
    for (const SettingInfo& setting : g_settings) *setting.value = setting.defaultValue;
}

void LoadStoredSettings(const std::function<unsigned(const SettingInfo& setting)>& storedValue)
{
    // The cast brings a negative number back before clamping: 4294967291 becomes -5, then the
    // minimum.
    for (const SettingInfo& setting : g_settings)
        *setting.value = ClampSetting(setting, static_cast<int>(storedValue(setting)));
}

// Stiffness rises tenfold every 50 steps of its setting: 0.0001 .. 0.01.
static double StiffnessFor(int setting)
{
    // Dividing by 100.0 keeps the fraction: 25 gives 10 to the power -0.5, over 1000, about
    // 0.000316.
    return std::pow(10.0, (2 * setting) / 100.0 - 1.0) / 1000.0;
}

void DeriveParameters(int windowWidth)
{
    g_stiffness = StiffnessFor(g_speed);
    g_depthStiffness = StiffnessFor(g_color);
    // Whole-number division drops the fraction: a line of 33 gives 33792 / 100, so 337.
    g_hueSpan = static_cast<double>((g_line * 1024) / 100);
    g_rollStep = (g_roll * 0.1) / 100.0;
    // g_size must not be 0, which clamping to at least 6 ensures; 1920 pixels over 6 cells give
    // 320.
    g_cellSize = static_cast<double>(windowWidth) / g_size;
}
