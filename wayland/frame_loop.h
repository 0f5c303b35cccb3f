// The saver's rhythm: one cloth step and paint every 33 ms while some view
// wants a picture, each view given the new frame when its frame callback
// has come. A view the compositor does not show asks for nothing, and
// while no view asks the saver sleeps until an event or a signal.
#pragma once

#include <optional>

struct RunSettings {
    std::optional<unsigned> seed;  // none: ClockSeed()
    std::optional<int> frames;     // stop advancing after this many ticks; none: never
};

// Runs until a stop signal, input that ends the saver, a view's close, or a
// failure of the connection. Returns the exit code: 0, or 1 with one line on
// standard error when the compositor went away or a frame cannot be made.
int RunFrameLoop(const RunSettings& run);
