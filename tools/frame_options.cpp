#include "frame_options.h"

#include <cstdlib>
#include <cstring>

namespace {

const long long kMaxSide = 16384;

// Only an optional minus and digits: no blanks, plus signs or fractions.
// Numbers too long for 64 bits saturate, so the range check rejects them.
bool ParseWhole(const char* text, long long& value)
{
    const char* digits = text[0] == '-' ? text + 1 : text;
    if (digits[0] == '\0' || std::strspn(digits, "0123456789") != std::strlen(digits)) return false;
    value = std::strtoll(text, nullptr, 10);
    return true;
}

// The flag names of the five settings, in g_settings order.
const char* const kSettingFlags[kSettingCount] = {"--speed", "--color", "--size", "--line", "--roll"};

int SettingIndex(const std::string& flag)
{
    for (int i = 0; i < kSettingCount; ++i)
        if (flag == kSettingFlags[i]) return i;
    return -1;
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

}  // namespace

bool ParseFrameOptions(int argc, const char* const argv[], FrameOptions& options, std::string& error)
{
    options = FrameOptions{};
    bool haveWidth = false, haveHeight = false, haveOutput = false;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        const bool known = flag == "--width" || flag == "--height" || flag == "--frames" || flag == "--seed" ||
                           flag == "--output" || SettingIndex(flag) >= 0;
        if (!known) {
            error = "unknown argument '" + flag + "'";
            return false;
        }
        if (i + 1 >= argc) {
            error = flag + " needs a value";
            return false;
        }
        const char* text = argv[++i];
        long long value = 0;
        if (flag == "--output") {
            if (text[0] == '\0') {
                error = "--output needs a file name";
                return false;
            }
            options.output = text;
            haveOutput = true;
        } else if (flag == "--width" || flag == "--height") {
            if (!InRange(flag, text, 1, kMaxSide, value, error)) return false;
            (flag == "--width" ? options.width : options.height) = static_cast<int>(value);
            (flag == "--width" ? haveWidth : haveHeight) = true;
        } else if (flag == "--frames") {
            if (!InRange(flag, text, 0, 1000000000, value, error)) return false;
            options.frames = static_cast<int>(value);
        } else if (flag == "--seed") {
            if (!InRange(flag, text, 0, 4294967295LL, value, error)) return false;
            options.seed = static_cast<unsigned>(value);
        } else {
            if (!InRange(flag, text, 0, 100, value, error)) return false;
            options.settings[SettingIndex(flag)] = static_cast<int>(value);
        }
    }
    if (!haveWidth || !haveHeight || !haveOutput) {
        error = std::string("missing ") + (!haveWidth ? "--width" : !haveHeight ? "--height" : "--output") +
                " (usage: --width W --height H [--frames N] [--seed S] [--speed V] [--color V] [--size V] "
                "[--line V] [--roll V] --output FILE)";
        return false;
    }
    return true;
}
