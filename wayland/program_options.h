// Command line of corvaplexine-wayland, read with the native programs'
// option table:
//   [--window] [--seed N] [--frames N]
//   [--speed V] [--color V] [--size V] [--line V] [--roll V] [--help] [--version]
#pragma once

#include "saver/logic/options.h"

#include <optional>
#include <vector>

struct ProgramOptions {
    bool window = false;              // a plain resizable window instead of every output
    std::optional<unsigned> seed;     // none: ClockSeed()
    std::optional<int> frames;        // none: without end
};

// The saver's options and the settings; parsed values point into it.
const std::vector<OptionRow>& ProgramTable();

// Takes the saver's own options from the parsed values.
ProgramOptions ReadProgramOptions(const std::vector<OptionValue>& values);
