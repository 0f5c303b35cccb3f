// The screen saver's command line: every form Windows sends, and the ways a
// handle can be missing or malformed.
#include "saver/host/command_line.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

const SaverMode S = SaverMode::FullScreen;
const SaverMode P = SaverMode::Preview;
const SaverMode C = SaverMode::Configure;
const SaverMode E = SaverMode::ConfigureAlone;
const SaverMode A = SaverMode::ChangePassword;
const SaverMode X = SaverMode::Invalid;

struct Case {
    const char* text;
    SaverMode mode;
    bool hasHandle;
    std::uint64_t handle;
};

const Case kCases[] = {
    // Empty: the configuration dialog without owner.
    {"", E, false, 0},
    {"   ", E, false, 0},
    {"/", E, false, 0},
    {" -/ ", E, false, 0},
    // Full screen, either case, any separators, text after the letter ignored.
    {"/s", S, false, 0},
    {"/S", S, false, 0},
    {"-s", S, false, 0},
    {"s", S, false, 0},
    {"  \t/-/S", S, false, 0},
    {"/save 123", S, false, 0},
    // Preview, "p" or "l" and a decimal handle after optional blanks.
    {"/p 1234", P, true, 1234},
    {"/P 1234", P, true, 1234},
    {"/l 1234", P, true, 1234},
    {"-L\t1234", P, true, 1234},
    {"/p1234", P, true, 1234},
    {"/p 1234   ", P, true, 1234},
    {"/p 1234 more", P, true, 1234},
    {"/p 0", P, true, 0},
    {"/p 007", P, true, 7},
    {"/p 4294967296", P, true, 4294967296u},
    {"/p 18446744073709551615", P, true, UINT64_MAX},
    // Preview without a usable handle.
    {"/p", P, false, 0},
    {"/p   ", P, false, 0},
    {"/p 18446744073709551616", P, false, 0},
    {"/p 99999999999999999999999", P, false, 0},
    {"/p -5", P, false, 0},
    {"/p +5", P, false, 0},
    {"/p 0x1F", P, false, 0},
    {"/p 12ab", P, false, 0},
    {"/p abc", P, false, 0},
    {"/p :123", P, false, 0},
    // Configuration, "c" with optional ":" and handle (Windows sends "/c:HWND").
    {"/c", C, false, 0},
    {"/C", C, false, 0},
    {"/c:", C, false, 0},
    {"/c:5678", C, true, 5678},
    {"/C:5678", C, true, 5678},
    {"/c 5678", C, true, 5678},
    {"/c : 5678", C, true, 5678},
    {"/c:0", C, true, 0},
    {"/c:18446744073709551616", C, false, 0},
    {"/c:56x", C, false, 0},
    {"/c::5678", C, false, 0},
    // Password change.
    {"/a", A, false, 0},
    {"A", A, false, 0},
    {"/a 123", A, false, 0},
    // Anything else.
    {"/x", X, false, 0},
    {"/X", X, false, 0},
    {"1234", X, false, 0},
    {":c", X, false, 0},
    {"\\s", X, false, 0},
    {"?", X, false, 0},
};

TEST(CommandLine, EveryFormGivesItsModeAndHandle)
{
    for (const Case& c : kCases) {
        const CommandLine parsed = ParseCommandLine(c.text);
        EXPECT_EQ(parsed.mode, c.mode) << '"' << c.text << '"';
        EXPECT_EQ(parsed.hasHandle, c.hasHandle) << '"' << c.text << '"';
        EXPECT_EQ(parsed.handle, c.handle) << '"' << c.text << '"';
    }
}

}  // namespace
