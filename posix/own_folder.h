// The folder of the running program, where the Linux programs look for the
// programs and files installed with them.
#pragma once

#include <string>

// "/usr/bin" for /usr/bin/corvaplexine-settings; empty when the system does
// not say.
std::string OwnFolder();

// The program of that name in the same folder; the bare name, looked for on
// the PATH, when the folder is not known.
std::string ProgramBeside(const std::string& name);
