// A Unix socket that takes connections into its backlog and never reads or
// answers them: a display server that hangs after accepting a client.
#pragma once

#include <string>

class SilentSocket {
public:
    // Listens at path; Listening() is false when it cannot.
    explicit SilentSocket(const std::string& path);
    ~SilentSocket();
    SilentSocket(const SilentSocket&) = delete;
    SilentSocket& operator=(const SilentSocket&) = delete;

    bool Listening() const { return listening_; }

private:
    int descriptor_ = -1;
    bool listening_ = false;
};
