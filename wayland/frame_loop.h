// The saver's rhythm: one cloth step and paint every 33 ms while some view
// wants a picture, each view given the new frame when its frame callback
// has come. A view the compositor does not show asks for nothing, and
// while no view asks the saver sleeps until an event or a signal.
#pragma once

#include "wayland/program_options.h"

#include <string>

// Runs until a stop signal, input that ends the saver, a view's close, or a
// failure of the connection, starting the cloth with the options' seed and
// stopping its steps after their frames. Returns false, with error set to
// one line, when the compositor went away or a frame cannot be made.
bool RunFrameLoop(const ProgramOptions& options, std::string& error);
