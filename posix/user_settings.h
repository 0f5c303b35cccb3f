// The settings file of the Linux programs: the Windows saver's file, with
// its section and keys, at $XDG_CONFIG_HOME/corvaplexine/Corvaplexine
// (~/.config/corvaplexine/Corvaplexine when XDG_CONFIG_HOME is unset or not
// an absolute path, as the XDG base directory rules say), so that the file
// the Windows saver or the page saves serves here too.
#pragma once

#include <string>

// The file's path; empty when neither XDG_CONFIG_HOME nor a home folder is
// known.
std::string UserSettingsPath();

// The file's bytes, or nothing when it is missing, is not a regular file or
// cannot be read: the defaults then hold. Of a file larger than 1 MiB only
// the whole lines in its first MiB are read: the settings are a few lines,
// and a file that size is no settings file a program wrote.
std::string ReadUserSettings();

// The line --help gives after the usage: where the settings come from.
std::string UserSettingsHelp();
