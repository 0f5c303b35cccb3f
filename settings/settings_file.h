// The window's values in the user's settings file, the one the Linux
// programs read: the five settings and the idle watcher's delay, each
// written into the file's text where it stands, every other key and
// section kept, and the file replaced whole through a new file beside it.
#pragma once

#include <optional>
#include <string>

// The five settings and the delay from the file, as the saver and the
// watcher read them: a missing or unreadable file gives the defaults.
void LoadUserSettings(int& delaySeconds);

// Writes the five settings as they stand, and the delay when one is given,
// making the file's folder if needed. A file that exists but cannot be read
// is left alone, so that nothing in it is lost. False, with one line naming
// the file or folder, when it cannot be written.
bool SaveUserSettings(std::optional<int> delaySeconds, std::string& error);
