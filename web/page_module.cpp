// The page's module: the cloth in the browser. The page calls these by name;
// they hold the one start, step, paint and release of every front end, and
// the settings table the page builds its sliders from.
//
// The cloth is drawn straight into its pixels (pixel_cloth.h) in the
// canvas's byte order (red, green, blue, alpha), which the page shows from
// the module's memory: a WebGL2 texture upload, or an ImageData view of it.
#include "saver/logic/animation.h"
#include "saver/logic/carried_settings.h"
#include "saver/logic/pixel_cloth.h"
#include "render/pixel_format.h"
#include "saver/logic/settings.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

namespace {

std::string g_pageText;  // the latest text lent to the page

const SettingInfo* SettingAt(int index)
{
    return index >= 0 && index < kSettingCount ? &g_settings[index] : nullptr;
}

// Lends the page a text: the pointer holds until the next text is lent,
// which overwrites it, so the page copies it at once (UTF8ToString).
const char* LendText(std::string text)
{
    g_pageText = std::move(text);
    return g_pageText.c_str();
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE int SettingCount()
{
    return kSettingCount;
}

// The setting's name in the page's address and the X11 saver's options: "speed".
EMSCRIPTEN_KEEPALIVE const char* SettingName(int index)
{
    const SettingInfo* setting = SettingAt(index);
    return setting ? setting->option + 2 : "";
}

EMSCRIPTEN_KEEPALIVE int SettingMinimum(int index)
{
    const SettingInfo* setting = SettingAt(index);
    return setting ? setting->minimum : 0;
}

EMSCRIPTEN_KEEPALIVE int SettingMaximum(int index)
{
    const SettingInfo* setting = SettingAt(index);
    return setting ? setting->maximum : 0;
}

EMSCRIPTEN_KEEPALIVE int SettingDefault(int index)
{
    const SettingInfo* setting = SettingAt(index);
    return setting ? setting->defaultValue : 0;
}

// Sets a setting clamped into its range, as a loaded settings file is. The
// page passes whole numbers of any size as doubles: those beyond an int's
// range are brought within it before ClampSetting.
EMSCRIPTEN_KEEPALIVE void SetSetting(int index, double value)
{
    const SettingInfo* setting = SettingAt(index);
    if (!setting || !(value == value)) return;
    const double bounded = std::min<double>(std::max<double>(value, INT_MIN), INT_MAX);
    *setting->value = ClampSetting(*setting, static_cast<int>(bounded));
}

// The Windows settings file, lent until the next text (LendText).
EMSCRIPTEN_KEEPALIVE const char* WindowsSettingsText()
{
    return LendText(WindowsSettingsFile());
}

// The xscreensaver program line, lent until the next text (LendText).
EMSCRIPTEN_KEEPALIVE const char* ProgramLineText()
{
    return LendText(XScreenSaverProgramLine());
}

// The side the canvas is drawn at: the page's size, at most kMaxFrameSide.
EMSCRIPTEN_KEEPALIVE int DrawnSide(int side)
{
    return FrameSide(side);
}

// Starts the cloth afresh for a canvas of this size (each side within 1 ..
// kMaxFrameSide) with the settings as they stand and paints its first frame.
// Returns the RGBA pixels, or null when memory for them runs out.
EMSCRIPTEN_KEEPALIVE std::uint8_t* StartCloth(unsigned seed, int width, int height)
{
    if (!StartPixelCloth(width, height, seed, kCanvasFormat)) return nullptr;
    return reinterpret_cast<std::uint8_t*>(g_clothPixels);
}

// One tick: a step of the cloth and a new frame.
EMSCRIPTEN_KEEPALIVE void TickCloth()
{
    TickPixelCloth();
}

// The tick's length in milliseconds: the page steps the cloth once per tick
// that passed.
EMSCRIPTEN_KEEPALIVE int TickMilliseconds()
{
    return kTickMilliseconds;
}

EMSCRIPTEN_KEEPALIVE unsigned CurrentClockSeed()
{
    return ClockSeed();
}

}  // extern "C"
