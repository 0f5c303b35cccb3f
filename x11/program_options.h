// Command line of corvaplexine, in the manner of xscreensaver's display
// modes, read with the native programs' option table:
//   [--root] [--window-id ID] [--geometry WxH+X+Y] [--seed N] [--frames N]
//   [--speed V] [--color V] [--size V] [--line V] [--roll V] [--help] [--version]
// Each also in the one-dash spelling of xscreensaver's display modes (-root).
#pragma once

#include "saver/logic/options.h"
#include "x11/window_geometry.h"

#include <optional>
#include <string>
#include <vector>

struct ProgramOptions {
    bool root = false;
    std::optional<std::string> windowId;  // as given; ChooseWhereToDraw reads it
    WindowGeometry geometry;              // our own window's size and place
    std::optional<unsigned> seed;     // none: the clock mixed with the process id
    std::optional<int> frames;        // stop advancing after this many ticks; none: never
};

// The saver's options and the settings; parsed values point into it.
const std::vector<OptionRow>& ProgramTable();

// Takes the saver's own options from the parsed values. On a bad geometry
// returns false and sets error to one line.
bool ReadProgramOptions(const std::vector<OptionValue>& values, ProgramOptions& options, std::string& error);
