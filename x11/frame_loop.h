// The saver's rhythm on its window: start-up as on Windows, then one step
// and one paint every 33 ms on the monotonic clock, sleeping in between.
// Exposures put the current frame again; a change of the window's size
// starts the cloth afresh at the new size.
#pragma once

#include "x11/program_options.h"
#include "x11/x_window.h"

#include <string>

// Runs until a stop signal, the window's destruction or, for our own window,
// the window manager's close, starting with the options' seed and advancing
// at most their frames. Returns the exit code: 0, or 1 after an X error or
// when the frame cannot be made, and then error says why.
int RunFrameLoop(const SaverWindow& saver, const ProgramOptions& options, std::string& error);
