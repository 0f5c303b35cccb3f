// The saver as the watcher's child: started by its path with an argument
// list, never through a shell, with the watcher's environment (the
// compositor's socket, the settings file's place).
#pragma once

#include <string>
#include <sys/types.h>

// How long a saver has to end after SIGTERM before it is killed. The saver
// ends itself within half a second; the rest is room for a loaded machine.
constexpr int kSaverStopSeconds = 5;

// The saver's path, looked for once at start-up: one with a slash as it
// is, a bare name in PATH as a shell looks it up. Empty, with the reason in
// error, when there is no regular file there that may be run.
std::string FindSaver(const std::string& saver, std::string& error);

// Starts the program with no arguments: it reads its settings from the
// settings file. Its id, or -1 with the reason in error.
pid_t StartSaver(const std::string& path, std::string& error);

// Ends a saver that still runs with SIGTERM, and after kSaverStopSeconds
// with SIGKILL, and waits for its end. False when it had to be killed.
bool StopSaver(pid_t saver);

// How a saver's end (a wait status) reads where a signal ended it, as a
// shell says it: "Segmentation fault (core dumped)". Empty for an exit, and
// for SIGINT and SIGPIPE, of which shells say nothing either.
std::string SignalEnd(int status);
