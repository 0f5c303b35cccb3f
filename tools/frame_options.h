// Command line of corvaplexine-frame:
//   --width W --height H --output FILE [--frames N] [--seed S] [--animate FPS]
//   [--speed V] [--color V] [--size V] [--line V] [--roll V] [--help] [--version]
#pragma once

#include "options.h"

#include <optional>
#include <string>
#include <vector>

struct FrameOptions {
    int width = 0;
    int height = 0;
    int frames = 0;                // tick-and-paint cycles after start-up
    std::optional<unsigned> seed;  // none: the clock, as the saver does
    std::optional<int> framesPerSecond;  // every frame as an animated WebP at this rate; none: the last as a PNG
    std::vector<OptionValue> values;  // all options as given; ApplySettingOptions takes the settings from them
    std::string output;
    bool help = false;     // print the usage and stop
    bool version = false;  // print the version and stop
};

// The whole usage line.
std::string FrameUsage();

// Reads argv[1..argc-1] into options. On bad input returns false and sets
// error to one line saying what is wrong.
bool ParseFrameOptions(int argc, const char* const argv[], FrameOptions& options, std::string& error);
