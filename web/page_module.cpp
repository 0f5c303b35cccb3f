// The page's module: the cloth in the browser. The page calls these by name;
// they hold the one start, step, paint and release of every front end, and
// the settings table the page builds its sliders from.
//
// The cloth is drawn straight into a buffer in the canvas's byte order (red,
// green, blue, alpha), which the page shows from the module's memory: a
// WebGL2 texture upload, or an ImageData view of it.
#include "animation.h"
#include "carried_settings.h"
#include "pixel_format.h"
#include "raster_surface.h"
#include "settings.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

// The canvas's pixels; StartCloth makes them. They are malloc'ed apart from
// the surface rather than owned by it: a surface's own buffer holds COLORREF
// values, with no alpha, where the canvas wants RGBA with alpha set; and this
// build catches no C++ exceptions, so a std::vector refused its memory would
// abort the module, where a null from malloc lets the page say so.
std::uint32_t* g_pagePixels = nullptr;
std::optional<RasterSurface> g_pageSurface;         // draws into g_pagePixels
std::string g_pageText;                             // the latest text lent to the page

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

// Lets the previous start's cloth and pixels go.
void ReleaseCloth()
{
    if (g_pageSurface) ReleaseAnimation();
    g_pageSurface.reset();
    std::free(g_pagePixels);
    g_pagePixels = nullptr;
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
    ReleaseCloth();
    if (width < 1 || height < 1 || width > kMaxFrameSide || height > kMaxFrameSide) return nullptr;
    const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    g_pagePixels = static_cast<std::uint32_t*>(std::malloc(pixels * sizeof(std::uint32_t)));
    if (!g_pagePixels) return nullptr;
    g_pageSurface.emplace(g_pagePixels, width, height, width * sizeof(std::uint32_t), kCanvasFormat);
    StartAnimation(*g_pageSurface, seed, width, height);
    PaintFrame();
    return reinterpret_cast<std::uint8_t*>(g_pagePixels);
}

// One tick: a step of the cloth and a new frame.
EMSCRIPTEN_KEEPALIVE void TickCloth()
{
    if (g_pageSurface) TickAnimation();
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
