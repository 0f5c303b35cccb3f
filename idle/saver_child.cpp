#include "idle/saver_child.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

pid_t StartSaver(const std::string& path, std::string& error)
{
    // The child starts with no signal blocked and the stop signals at their
    // defaults, whatever the watcher has set up.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none, stops;
    sigemptyset(&none);
    sigemptyset(&stops);
    for (int signal : {SIGTERM, SIGINT, SIGHUP, SIGALRM, SIGCHLD}) sigaddset(&stops, signal);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &stops);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    std::string program = path;
    char* const argv[] = {program.data(), nullptr};
    pid_t saver = -1;
    const int failure = posix_spawn(&saver, path.c_str(), nullptr, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    if (failure != 0) {
        error = std::strerror(failure);
        return -1;
    }
    return saver;
}

void StopSaver(pid_t saver)
{
    if (saver <= 0) return;
    kill(saver, SIGTERM);
    int status;
    while (waitpid(saver, &status, 0) < 0 && errno == EINTR) {
    }
}
