// The settings as they stand, in the forms the other platforms keep them, so
// that a user who tried them in one place can carry them to another.
#pragma once

#include <string>

// The Windows saver's settings file for these values: the bytes its store
// writes into a new file, the section and then the five keys in table order.
std::string WindowsSettingsFile();

// The line of ~/.xscreensaver's programs list that runs the X11 saver with
// these values: "corvaplexine --speed 50 ... --root".
std::string XScreenSaverProgramLine();
