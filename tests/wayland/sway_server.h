// A headless sway of a test's own, with the pixman renderer and no input
// devices, and the tools the tests drive it with. sway refuses to run as
// root, so a test run as root starts it, and every client of it, as the
// user nobody (test_folder.h); the programs those run must then be where
// nobody may run them (WorkFolder).
#pragma once

#include "tests/posix/child_process.h"
#include "tests/wayland/test_folder.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class SwayServer {
public:
    // Starts sway with this configuration and this many headless outputs
    // (HEADLESS-1, HEADLESS-2, ...), and waits until it answers. Inside a
    // host sway, its outputs are windows of the host's instead (WL-1,
    // WL-2, ..., titled "wlroots - WL-1", ...): closing one there unplugs
    // it, which sway 1.7 cannot do to a headless output.
    SwayServer(const std::string& configuration, int outputs, const SwayServer* host = nullptr);
    ~SwayServer();
    SwayServer(const SwayServer&) = delete;
    SwayServer& operator=(const SwayServer&) = delete;

    bool Ready() const { return ready_; }
    // What sway wrote so far, for a failure's message.
    std::string Log() const;

    // A folder that the clients' user may read, run and write in.
    const std::string& WorkFolder() const { return work_; }
    // Copies a program into the work folder; its path there.
    std::string Place(const std::string& program) const;

    // Starts a client of this compositor.
    std::unique_ptr<ChildProcess> Start(const std::string& program, const std::vector<std::string>& args,
                                        const std::vector<std::pair<std::string, const char*>>& environment = {}) const;
    // Runs a client to its end; its exit code, or none if it did not end
    // within the limit.
    std::optional<int> Run(const std::string& program, const std::vector<std::string>& args) const;

    // The output's picture as grim takes it, into the work folder; false if
    // grim fails.
    bool Screenshot(const std::string& output, const std::string& path) const;

    // Ends sway at once, as a crash would.
    void Kill();

private:
    std::vector<std::pair<std::string, const char*>> ClientEnvironment() const;

    std::string work_;     // the work folder
    std::string runtime_;  // sway's XDG_RUNTIME_DIR, inside it
    std::string socket_;   // the Wayland socket's name
    std::string ipc_;      // the IPC socket's path, for swaymsg
    std::optional<std::string> user_;  // nobody, when the test runs as root
    std::unique_ptr<ChildProcess> sway_;
    bool ready_ = false;
};
