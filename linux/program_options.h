// Command line of corvaplexine, in the manner of xscreensaver's display modes:
//   [--root | --window-id ID] [--geometry WxH] [--seed N] [--frames N]
//   [--speed V] [--color V] [--size V] [--line V] [--roll V] [--help] [--version]
#pragma once

#include "settings.h"

#include <optional>
#include <string>

struct ProgramOptions {
    bool help = false;
    bool version = false;
    bool root = false;
    std::optional<std::string> windowId;     // as given; where_to_draw reads it
    int width = 1280;                        // our own window's size
    int height = 720;
    std::optional<unsigned> seed;            // none: the clock, as the saver does
    std::optional<int> frames;               // none: without end
    std::optional<int> settings[kSettingCount];  // in g_settings order; none: default
};

// Reads argv[1..argc-1]. On bad input returns false and sets error to one line.
bool ParseProgramOptions(int argc, const char* const argv[], ProgramOptions& options, std::string& error);

// The usage text that --help prints.
std::string ProgramUsage();

// Sets the settings globals: defaults, then each given value clamped as a
// loaded value is.
void ApplyProgramSettings(const ProgramOptions& options);
