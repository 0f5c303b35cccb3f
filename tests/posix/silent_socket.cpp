/*
 * Binds a Unix stream socket and listens on it without ever calling accept, holding the descriptor
 * until destruction.
 */
#include "tests/posix/silent_socket.h"

#include <cstdio>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

SilentSocket::SilentSocket(const std::string& path)
{
    descriptor_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    // The kernel accepts a connection into the backlog; no one reads it.
    listening_ = descriptor_ >= 0 && bind(descriptor_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
                 listen(descriptor_, 4) == 0;
}

SilentSocket::~SilentSocket()
{
    // Tests the descriptor, not listening_, because it is open even after bind or listen failed.
    if (descriptor_ >= 0) close(descriptor_);
}
