// Command line of corvaplexine, in the manner of xscreensaver's display
// modes, read with the native programs' option table:
//   [--root] [--window-id ID] [--geometry WxH] [--seed N] [--frames N]
//   [--speed V] [--color V] [--size V] [--line V] [--roll V] [--help] [--version]
// --root and --window-id also take xscreensaver's one-dash spellings.
#pragma once

#include "options.h"

#include <optional>
#include <string>
#include <vector>

struct ProgramOptions {
    bool help = false;
    bool version = false;
    bool root = false;
    std::optional<std::string> windowId;  // as given; ChooseWhereToDraw reads it
    int width = 1280;                     // our own window's size
    int height = 720;
    std::optional<unsigned> seed;     // none: ClockAndProcessSeed()
    std::optional<int> frames;        // none: without end
    std::vector<OptionValue> values;  // all options as given; ApplySettingOptions takes the settings from them
};

// Reads argv[1..argc-1]. On bad input returns false and sets error to one line.
bool ParseProgramOptions(int argc, const char* const argv[], ProgramOptions& options, std::string& error);

// The usage line that --help prints.
std::string ProgramUsage();
