#include "wayland/one_saver.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>

namespace {

// corvaplexine-wayland-NAME.lock, NAME the socket's name (wayland-0 when
// WAYLAND_DISPLAY is unset, as libwayland takes it) with any slash of a
// full path written as an underscore.
std::string LockFileName()
{
    const char* display = std::getenv("WAYLAND_DISPLAY");
    std::string name = display && display[0] ? display : "wayland-0";
    for (char& c : name)
        if (c == '/') c = '_';
    return "corvaplexine-wayland-" + name + ".lock";
}

}  // namespace

bool TakeSessionLock()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !runtime[0]) return true;
    const std::string path = std::string(runtime) + "/" + LockFileName();
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return true;
    while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        const bool held = errno == EWOULDBLOCK;
        close(fd);
        return !held;
    }
    // The descriptor stays open, and the file locked, until the process ends.
    return true;
}
