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

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class MutterSession {
public:
    MutterSession();
    ~MutterSession();
    MutterSession(const MutterSession&) = delete;
    MutterSession& operator=(const MutterSession&) = delete;

    // mutter's Wayland socket, its idle monitor and the session manager all
    // answer.
    bool Ready() const { return ready_; }
    // What mutter and gnome-session wrote so far, for a failure's message.
    std::string Log() const;

    // A folder that the clients' user may read, run and write in.
    const std::string& WorkFolder() const { return work_; }
    // Copies a program into the work folder; its path there.
    std::string Place(const std::string& program) const;

    // Starts a client of the session: its Wayland socket and session bus.
    std::unique_ptr<ChildProcess> Start(const std::string& program, const std::vector<std::string>& args,
                                        const std::vector<std::pair<std::string, const char*>>& environment = {}) const;
    // Runs a client to its end; its exit code, or none if it did not end
    // within the limit.
    std::optional<int> Run(const std::string& program, const std::vector<std::string>& args) const;

private:
    std::vector<std::pair<std::string, const char*>> ClientEnvironment() const;

    std::string work_;       // the work folder
    std::string runtime_;    // XDG_RUNTIME_DIR, inside it
    std::string bus_;        // the session bus's address
    std::string systemBus_;  // the stand-in system bus's address
    std::string data_;       // XDG_DATA_DIRS, with the test session's definition first
    std::string config_;     // XDG_CONFIG_DIRS, empty: no autostarted programs
    std::optional<std::string> user_;  // nobody, when the test runs as root
    std::unique_ptr<ChildProcess> sessionBusDaemon_;
    std::unique_ptr<ChildProcess> systemBusDaemon_;
    std::unique_ptr<ChildProcess> sessionManager_;
    std::unique_ptr<ChildProcess> mutter_;
    bool ready_ = false;
};
