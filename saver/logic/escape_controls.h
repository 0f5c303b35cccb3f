// What a native program echoes back (an argument, a window id, a display
// name) goes to a terminal as one line that shows exactly what was given.
#pragma once

#include <string>

// The text with each control character written as a C escape (\n, \t,
// \x1b) and each backslash doubled.
std::string EscapeControls(const std::string& text);
