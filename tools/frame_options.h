// Command line of corvaplexine-frame:
//   --width W --height H [--frames N] [--seed S] [--speed V] [--color V]
//   [--size V] [--line V] [--roll V] --output FILE
#pragma once

#include "settings.h"

#include <optional>
#include <string>

struct FrameOptions {
    int width = 0;
    int height = 0;
    int frames = 0;                      // tick-and-paint cycles after start-up
    std::optional<unsigned> seed;        // none: the clock, as the saver does
    std::optional<int> settings[kSettingCount];  // in g_settings order; none: default
    std::string output;
};

// Reads argv[1..argc-1] into options. On bad input returns false and sets
// error to one line saying what is wrong.
bool ParseFrameOptions(int argc, const char* const argv[], FrameOptions& options, std::string& error);
