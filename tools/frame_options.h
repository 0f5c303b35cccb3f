// Command line of corvaplexine-frame:
//   --width W --height H --output FILE [--frames N] [--seed S] [--animate FPS]
//   [--speed V] [--color V] [--size V] [--line V] [--roll V] [--help] [--version]
#pragma once

#include "saver/logic/options.h"

#include <optional>
#include <string>
#include <vector>

struct FrameOptions {
    int width = 0;
    int height = 0;
    int frames = 0;                // tick-and-paint cycles after start-up
    std::optional<unsigned> seed;  // none: the clock, as the saver does
    std::optional<int> framesPerSecond;  // every frame as an animated WebP at this rate; none: the last as a PNG
    std::string output;
};

// The tool's options and the settings; parsed values point into it.
const std::vector<OptionRow>& FrameTable();

// The whole usage line.
std::string FrameUsage();

// Takes the tool's own options from the parsed values. When one that it
// cannot do without is missing, returns false and sets error to one line
// saying which.
bool ReadFrameOptions(const std::vector<OptionValue>& values, FrameOptions& options, std::string& error);
