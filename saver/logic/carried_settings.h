// The settings as they stand, in the forms the other platforms keep them, so
// that a user who tried them in one place can carry them to another.
#pragma once

#include <string>

// The section of the Windows settings file, as the saver's string table
// names it. The Linux programs' settings file has the same.
extern const char kWindowsSection[];

// The Windows saver's settings file for these values: the bytes its store
// writes into a new file, the section and then the five keys in table order.
std::string WindowsSettingsFile();

// Loads the five settings from the text of a file in the Windows saver's
// format, as the Windows saver loads its own: a key missing gives its
// default, a value out of range is clamped, and nothing the text holds is
// refused (an empty text gives every default).
void ReadWindowsSettingsFile(const std::string& text);

// The line of ~/.xscreensaver's programs list that runs the X11 saver with
// these values: "corvaplexine --speed 50 ... --root".
std::string XScreenSaverProgramLine();
