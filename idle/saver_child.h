// The saver as the watcher's child: started by its path with an argument
// list, never through a shell, with the watcher's environment (the
// compositor's socket, the settings file's place).
#pragma once

#include <string>
#include <sys/types.h>

// Starts the program with no arguments: it reads its settings from the
// settings file. Its id, or -1 with the reason in error.
pid_t StartSaver(const std::string& path, std::string& error);

// Ends a saver that still runs, with SIGTERM, and waits for it.
void StopSaver(pid_t saver);
