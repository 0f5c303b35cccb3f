// The five integer settings and the parameters derived from them. This part
// is portable; reading and writing the profile file is Windows' (the
// settings store), and the native programs take them as options.
#pragma once

#include <functional>

extern int g_speed;  // how fast the sheet deforms, 0 .. 100
extern int g_color;  // how fast colours change with depth, 0 .. 100
extern int g_size;   // cells across the window, 6 .. 100
extern int g_line;   // width of the hue range across the sheet, 0 .. 100
extern int g_roll;   // how fast the hue gradient turns, 0 .. 100

// One row per setting, in the order the file stores them: Speed, Color,
// Size, Line, Roll. Loading, clamping, the dialog and saving all read it.
struct SettingInfo {
    const char* key;     // key in the profile section
    const char* option;  // command-line option of the native programs
    const char* meaning;  // what it sets, as --help and the man page say it
    int* value;        // the process global holding it
    int defaultValue;  // when the file has no such key
    int minimum;
    int maximum;
    int controlId;  // trackbar in the configuration dialog
};

const int kSettingCount = 5;
extern const SettingInfo g_settings[kSettingCount];

// The value brought into the setting's range.
int ClampSetting(const SettingInfo& setting, int value);

// Sets every setting to its default.
void ResetSettings();

// Sets each setting, in table order, to what its stored form gives, clamped
// to its range: storedValue is the number a settings file holds for the
// setting's key (its default when the file has none), as the profile
// functions give it, unsigned; a negative number read there clamps to the
// minimum. The Windows store and the settings file of the Linux programs
// both load through it.
void LoadStoredSettings(const std::function<unsigned(const SettingInfo& setting)>& storedValue);

extern double g_hueSpan;   // hue change across the sheet, 0 .. 1024; derived from the settings
extern double g_rollStep;  // turn of the hue gradient per painted frame, radians; derived from the settings

// Computes g_stiffness, g_depthStiffness, g_hueSpan, g_rollStep and
// g_cellSize from the settings and the saver window's width in pixels.
// StartAnimation calls it.
void DeriveParameters(int windowWidth);
