#include "program_options.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>
#include <cstring>

namespace {

const long long kMaxSide = 16384;

const char* const kSettingFlags[kSettingCount] = {"--speed", "--color", "--size", "--line", "--roll"};

int SettingIndex(const std::string& flag)
{
    for (int i = 0; i < kSettingCount; ++i)
        if (flag == kSettingFlags[i]) return i;
    return -1;
}

bool ParseWhole(const char* text, long long& value)
{
    const char* digits = text[0] == '-' ? text + 1 : text;
    if (digits[0] == '\0' || std::strspn(digits, "0123456789") != std::strlen(digits)) return false;
    value = std::strtoll(text, nullptr, 10);
    return true;
}

bool InRange(const std::string& flag, const char* text, long long lo, long long hi, long long& value,
             std::string& error)
{
    if (!ParseWhole(text, value)) {
        error = flag + " wants a whole number, not '" + text + "'";
        return false;
    }
    if (value < lo || value > hi) {
        error = flag + " must be from " + std::to_string(lo) + " to " + std::to_string(hi) + ", not " + text;
        return false;
    }
    return true;
}

// WIDTHxHEIGHT, each from 1 to kMaxSide.
bool ParseGeometry(const char* text, int& width, int& height, std::string& error)
{
    int x = 0, y = 0;
    unsigned w = 0, h = 0;
    const int given = XParseGeometry(text, &x, &y, &w, &h);
    if ((given & (WidthValue | HeightValue)) != (WidthValue | HeightValue) || (given & (XValue | YValue)) ||
        w < 1 || h < 1 || w > kMaxSide || h > kMaxSide) {
        error = std::string("--geometry wants WIDTHxHEIGHT, each from 1 to ") + std::to_string(kMaxSide) +
                ", not '" + text + "'";
        return false;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

}  // namespace

bool ParseProgramOptions(int argc, const char* const argv[], ProgramOptions& options, std::string& error)
{
    options = ProgramOptions{};
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (flag == "--help" || flag == "-help") {
            options.help = true;
            continue;
        }
        if (flag == "--version") {
            options.version = true;
            continue;
        }
        if (flag == "--root" || flag == "-root") {
            options.root = true;
            continue;
        }
        const bool known = flag == "--window-id" || flag == "-window-id" || flag == "--geometry" ||
                           flag == "--seed" || flag == "--frames" || SettingIndex(flag) >= 0;
        if (!known) {
            error = "unknown option '" + flag + "' (--help lists them)";
            return false;
        }
        if (i + 1 >= argc) {
            error = flag + " needs a value";
            return false;
        }
        const char* text = argv[++i];
        long long value = 0;
        if (flag == "--window-id" || flag == "-window-id") {
            options.windowId = text;
        } else if (flag == "--geometry") {
            if (!ParseGeometry(text, options.width, options.height, error)) return false;
        } else if (flag == "--seed") {
            if (!InRange(flag, text, 0, 4294967295LL, value, error)) return false;
            options.seed = static_cast<unsigned>(value);
        } else if (flag == "--frames") {
            if (!InRange(flag, text, 0, 1000000000, value, error)) return false;
            options.frames = static_cast<int>(value);
        } else {
            if (!InRange(flag, text, 0, 100, value, error)) return false;
            options.settings[SettingIndex(flag)] = static_cast<int>(value);
        }
    }
    return true;
}

std::string ProgramUsage()
{
    return "usage: corvaplexine [--root | --window-id ID] [--geometry WxH] [--seed N] [--frames N]\n"
           "                    [--speed V] [--color V] [--size V] [--line V] [--roll V] [--help] [--version]\n";
}

void ApplyProgramSettings(const ProgramOptions& options)
{
    ResetSettings();
    for (int i = 0; i < kSettingCount; ++i)
        if (options.settings[i]) *g_settings[i].value = ClampSetting(g_settings[i], *options.settings[i]);
}
