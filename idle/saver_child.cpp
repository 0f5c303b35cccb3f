/*
 * Finds the saver's program, starts it and ends it, and puts a signal's end into words. A path is
 * checked before it is accepted, then handed to posix_spawn, whose process id the caller keeps.
 * That id goes to StopSaver only while nobody else has collected the child's end.
 */
#include "idle/saver_child.h"

#include <glib.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// Why path cannot be run by this user, as an errno; 0 when it can.
int RunFailure(const std::string& path)
{
    struct stat status;
    if (stat(path.c_str(), &status) != 0) return errno;
    if (S_ISDIR(status.st_mode)) return EISDIR;
    if (!S_ISREG(status.st_mode)) return EACCES;  // as execve refuses it
    return access(path.c_str(), X_OK) == 0 ? 0 : errno;
}

}  // namespace

std::string FindSaver(const std::string& saver, std::string& error)
{
    if (saver.find('/') != std::string::npos) {
        // The search below drops each folder's own reason, but a path given outright has just one,
        // so it is reported.
        if (const int failure = RunFailure(saver)) {
            error = std::strerror(failure);
            return "";
        }
        return saver;
    }
    // As execvp searches: an empty entry is the current folder; with no
    // PATH at all, the system's default.
    const char* path = std::getenv("PATH");
    const std::string folders = path ? path : "/bin:/usr/bin";
    // With /opt/bin::/bin this tries /opt/bin, then the current folder, then /bin. The end test
    // comes after the try, so the last entry, even an empty one after a trailing colon, is tried
    // too.
    for (std::size_t start = 0;;) {
        const std::size_t end = folders.find(':', start);
        const std::string folder = folders.substr(start, end == std::string::npos ? end : end - start);
        const std::string candidate = (folder.empty() ? "." : folder) + "/" + saver;
        if (RunFailure(candidate) == 0) return candidate;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    error = "not found in PATH";
    return "";
}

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

    // A copy, because argv wants writable characters and path is const.
    std::string program = path;
    char* const argv[] = {program.data(), nullptr};
    pid_t saver = -1;
    const int failure = posix_spawn(&saver, path.c_str(), nullptr, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    // posix_spawn returns its error number instead of setting errno.
    if (failure != 0) {
        error = std::strerror(failure);
        return -1;
    }
    return saver;
}

bool StopSaver(pid_t saver)
{
    // To kill, 0 would mean the watcher's own process group and -1 every process it may signal.
    if (saver <= 0) return true;
    kill(saver, SIGTERM);
    const gint64 deadline = g_get_monotonic_time() + G_GINT64_CONSTANT(1000000) * kSaverStopSeconds;
    int status;
    for (;;) {
        const pid_t ended = waitpid(saver, &status, WNOHANG);
        // Any error but an interrupted call, such as ECHILD for a child already collected, means
        // there is nothing left to wait for.
        if (ended == saver || (ended < 0 && errno != EINTR)) return true;
        if (g_get_monotonic_time() >= deadline) break;
        g_usleep(20000);
    }
    kill(saver, SIGKILL);
    // SIGKILL cannot be caught, so this wait may block; it also collects the child, which would
    // otherwise stay a zombie.
    while (waitpid(saver, &status, 0) < 0 && errno == EINTR) {
    }
    return false;
}

std::string SignalEnd(int status)
{
    if (!WIFSIGNALED(status)) return "";
    const int signal = WTERMSIG(status);
    if (signal == SIGINT || signal == SIGPIPE) return "";
    return std::string(strsignal(signal)) + (WCOREDUMP(status) ? " (core dumped)" : "");
}
