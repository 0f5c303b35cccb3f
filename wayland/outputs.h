// One record per output, made by the registry's add event and freed by its
// remove event. In the saver's own mode each output gets a full-screen view
// once the compositor has told its scale; an output unplugged takes its view
// with it.
#pragma once

#include <cstdint>

struct wl_output;

// Set before connecting: every output gets a full-screen view. False for
// --window.
extern bool g_coverOutputs;

void AddOutput(std::uint32_t name, wl_output* output);
void RemoveOutput(std::uint32_t name);
void RemoveAllOutputs();

// Gives each window the largest scale of the outputs it is on, 1 while it
// is on none. A full-screen view gets its output's scale from the output's
// own events.
void ScaleWindows();
