/*
 * Turns the argument text into a mode and an optional window number in one forward pass. The first
 * character after leading blanks, dashes and slashes picks the mode. For a preview or
 * configuration letter, WithHandle then reads the rest, and a bad number costs only the handle,
 * not the mode.
 */
#include "saver/host/command_line.h"

#include <cstdint>

static bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

static bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

static const char* SkipBlanks(const char* p)
{
    while (IsBlank(*p)) ++p;
    return p;
}

// The handle after the mode letter, or none when the text is not one whole
// decimal number or the number needs more than 64 bits.
static CommandLine WithHandle(SaverMode mode, const char* p)
{
    const CommandLine none = {mode, false, 0};
    if (!IsDigit(*p)) return none;
    std::uint64_t value = 0;
    for (; IsDigit(*p); ++p) {
        const unsigned digit = static_cast<unsigned>(*p - '0');
        // Tested before multiplying, as unsigned arithmetic would wrap silently. After
        // 1844674407370955161 a digit 5 still fits, giving exactly UINT64_MAX, but a 6 lowers the
        // limit to 1844674407370955160 and is refused.
        if (value > (UINT64_MAX - digit) / 10) return none;
        value = value * 10 + digit;
    }
    if (*p != '\0' && !IsBlank(*p)) return none;
    return {mode, true, value};
}

CommandLine ParseCommandLine(const char* text)
{
    const char* p = text;
    while (IsBlank(*p) || *p == '-' || *p == '/') ++p;
    switch (*p) {
    case '\0':
        return {SaverMode::ConfigureAlone, false, 0};
    case 's':
    case 'S':
        return {SaverMode::FullScreen, false, 0};
    case 'p':
    case 'P':
    case 'l':
    case 'L':
        return WithHandle(SaverMode::Preview, SkipBlanks(p + 1));
    case 'c':
    case 'C':
        p = SkipBlanks(p + 1);
        if (*p == ':') p = SkipBlanks(p + 1);
        return WithHandle(SaverMode::Configure, p);
    case 'a':
    case 'A':
        return {SaverMode::ChangePassword, false, 0};
    default:
        return {SaverMode::Invalid, false, 0};
    }
}
