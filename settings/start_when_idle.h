// "Start when idle": the idle watcher's autostart entry in the user's
// autostart folder ($XDG_CONFIG_HOME/autostart), which starts it with each
// session, and the watcher of this session, started or ended at once.
#pragma once

#include <string>

// Whether the user's autostart entry is there.
bool StartsWhenIdle();

// Writes the entry, whole, and starts the watcher now in place of any that
// runs in this session. False, with one line naming the file or folder,
// when the entry cannot be written; the watcher is then left as it is.
bool TurnOnStartWhenIdle(std::string& error);

// Removes the entry and ends this session's watcher. False, with one line
// naming the file, when the entry cannot be removed; the watcher is ended
// all the same.
bool TurnOffStartWhenIdle(std::string& error);

// Ends this session's watcher and starts it again, so that it reads the
// settings file's delay anew.
void RestartIdleWatcher();
