// The screen saver's command line, as Windows starts it: which mode to run
// and, for the preview and the configuration dialog, a window handle.
// Portable, so that it can be tested and fuzzed on any host.
#pragma once

#include <cstdint>

enum class SaverMode {
    FullScreen,      // "s"
    Preview,         // "p" or "l", then a handle
    Configure,       // "c", optionally ":" and a handle
    ConfigureAlone,  // an empty line: the dialog without owner
    ChangePassword,  // "a": done by Windows NT itself
    Invalid,         // anything else
};

struct CommandLine {
    SaverMode mode;
    bool hasHandle;       // a whole decimal number that fits in 64 bits followed the letter
    std::uint64_t handle; // that number; 0 when there is none
};

// Reads the first option letter (either case; blanks, '-' and '/' before it
// are skipped) and the decimal handle after it. A handle counts only when it
// is all digits up to a blank or the end and fits in 64 bits; whether it
// names a window is for the caller to check.
CommandLine ParseCommandLine(const char* text);
