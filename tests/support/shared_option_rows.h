// The rows every native program takes from the shared opening: the five
// settings, --seed and --frames. Each program's option test runs these
// cases against its own table, so that a program whose table drops or
// changes one of them is caught in its own test.
#pragma once

#include "saver/logic/options.h"

#include <vector>

// Reads a table of command lines of the shared rows against table and
// checks, as test expectations, the values they give (the settings as the
// store would load them) and the one-line errors of the bad ones.
void ExpectSharedOptionRows(const std::vector<OptionRow>& table);
