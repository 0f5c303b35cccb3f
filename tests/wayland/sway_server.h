// A headless sway of a test's own, with the pixman renderer and no input
// devices, and the tools the tests drive it with. sway refuses to run as
// root, so a test run as root starts it, and every client of it, as the
// user nobody (test_folder.h); the programs those run must then be where
// nobody may run them (WorkFolder).
#pragma once

#include "tests/posix/child_process.h"
#include "tests/wayland/test_folder.h"
#include "tests/wayland/test_session.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class SwayServer : public TestSession {
public:
    // Starts sway with this configuration and this many headless outputs
    // (HEADLESS-1, HEADLESS-2, ...), and waits until it answers. Inside a
    // host sway, its outputs are windows of the host's instead (WL-1,
    // WL-2, ..., titled "wlroots - WL-1", ...): closing one there unplugs
    // it, which sway 1.7 cannot do to a headless output. Beside another
    // sway, it shares that one's runtime folder, as a second session of the
    // same user does; it must go first.
    SwayServer(const std::string& configuration, int outputs, const SwayServer* host = nullptr,
               const SwayServer* beside = nullptr);
    ~SwayServer() override;

    // What sway wrote so far.
    std::string Log() const override;

    // The output's picture as grim takes it; false if grim fails.
    bool Screenshot(const std::string& output, const std::string& path) const override;

    // Ends sway at once, as a crash would.
    void Kill();

private:
    std::vector<std::pair<std::string, const char*>> ClientEnvironment() const override;

    std::string socket_;   // the Wayland socket's name
    std::string ipc_;      // the IPC socket's path, for swaymsg
    std::unique_ptr<ChildProcess> sway_;
};
