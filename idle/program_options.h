// Command line of corvaplexine-idle, read with the native programs' parser:
//   [--delay SECONDS] [--saver PATH] [--help] [--version]
// The delay's default comes from the settings file, where its key
// Corvaplexine_Delay sits beside the saver's five in the same section.
#pragma once

#include "posix/idle_delay.h"
#include "saver/logic/options.h"

#include <string>
#include <vector>

// The program's name, which its messages begin with.
constexpr char kWatcherProgram[] = "corvaplexine-idle";

struct WatcherOptions {
    int delay = kDefaultDelay;  // seconds of idleness before the saver starts
    std::string saver;          // the saver as given, or its default path
};

// The watcher's options; parsed values point into it.
const std::vector<OptionRow>& WatcherTable();

// The options given, over the settings file's text for the delay, and the
// saver beside the watcher's own program (ownPath) where none is given.
WatcherOptions ReadWatcherOptions(const std::vector<OptionValue>& values, const std::string& settingsText,
                                  const std::string& ownPath);
