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

// The output's buffer scale as the compositor last gave it; 1 for an
// output the saver does not know.
int OutputScale(const wl_output* output);
