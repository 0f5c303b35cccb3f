// The saver's rhythm on its window: start-up as on Windows, then one step
// and one paint every 33 ms on the monotonic clock, sleeping in between.
// Exposures put the current frame again; a change of the window's size
// starts the cloth afresh at the new size.
#pragma once

#include "x_window.h"

#include <optional>

struct RunSettings {
    std::optional<unsigned> seed;  // none: ClockAndProcessSeed()
    std::optional<int> frames;     // stop advancing after this many ticks; none: never
};

// Runs until a stop signal, the window's destruction or, for our own window,
// the window manager's close. Returns the exit code: 0, or 1 after an X error
// or when the frame cannot be made.
int RunFrameLoop(const SaverWindow& saver, const RunSettings& run);
