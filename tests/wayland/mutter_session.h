// A headless GNOME session of a test's own: a session bus, GNOME's session
// manager (gnome-session, with no components) and mutter with one virtual
// monitor of 1920 x 1080, the way GNOME runs them, minus the shell. mutter
// and gnome-session refuse root or want a user's session, so a test run as
// root starts them, and every client, as the user nobody. gnome-session
// insists on a system bus for logind; a bus of the session's own stands in
// for it, with no services on it (there is no logind, which it tolerates).
#pragma once

#include "tests/posix/child_process.h"
#include "tests/wayland/test_folder.h"
#include "tests/wayland/test_session.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

// Ready once mutter's Wayland socket, its idle monitor and the session
// manager all answer. It takes no screenshots.
class MutterSession : public TestSession {
public:
    MutterSession();
    ~MutterSession() override;

    // What mutter and gnome-session wrote so far.
    std::string Log() const override;

private:
    // The session's Wayland socket and session bus.
    std::vector<std::pair<std::string, const char*>> ClientEnvironment() const override;

    std::string bus_;        // the session bus's address
    std::string systemBus_;  // the stand-in system bus's address
    std::string data_;       // XDG_DATA_DIRS, with the test session's definition first
    std::string config_;     // XDG_CONFIG_DIRS, empty: no autostarted programs
    std::unique_ptr<ChildProcess> sessionBusDaemon_;
    std::unique_ptr<ChildProcess> systemBusDaemon_;
    std::unique_ptr<ChildProcess> sessionManager_;
    std::unique_ptr<ChildProcess> mutter_;
};
