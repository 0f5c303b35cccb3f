// The idle watcher's delay as the settings file keeps it: a key of its own
// in the saver's section, which the Windows saver leaves alone when it
// saves, in seconds, read and clamped as the saver's five are. The watcher
// reads it; the settings window writes it.
#pragma once

#include <string>

extern const char kDelayKey[];
constexpr int kDefaultDelay = 300;
constexpr int kShortestDelay = 1;
constexpr int kLongestDelay = 86400;  // a day

// The delay the file's text gives: its default when the key is missing.
int DelayFromFile(const std::string& text);
