// The opening every native program shares: its command line read against
// its option table, --help and --version answered, a bad command line
// refused with one line, and the two rows that make a picture repeatable.
#pragma once

#include "saver/logic/options.h"

#include <optional>
#include <string>
#include <vector>

// --seed S: the start's seed, any 32-bit value.
extern const OptionRow kSeedRow;
// --frames N: ticks after the start.
extern const OptionRow kFramesRow;

// Reads argv[1..argc-1] against the table into values. Returns the exit
// code when the program is to end here: 0 after printing the usage line and
// a line per option (OptionHelp) for --help, or "program version" for
// --version; 2 after printing "program: error" on standard error for a bad
// command line. Returns nothing when the
// program is to run.
std::optional<int> OpenProgram(const char* program, const std::string& usage, const std::vector<OptionRow>& table,
                               int argc, const char* const argv[], std::vector<OptionValue>& values);

// "usage: program [--name V] ..." for every row of the table.
std::string UsageLine(const char* program, const std::vector<OptionRow>& table);

// Prints "program: message" on standard error, the message's controls
// escaped so that it stays one line (a message may echo an argument), and
// returns code.
int FailProgram(const char* program, int code, const std::string& message);

// The seed and the number of frames as given, if they were.
std::optional<unsigned> GivenSeed(const std::vector<OptionValue>& values);
std::optional<int> GivenFrames(const std::vector<OptionValue>& values);
