// A headless GNOME session of a test's own: a session bus, GNOME's session
// manager (gnome-session, with no components) and mutter with one virtual
// monitor of 1920 x 1080, the way GNOME runs them: bare mutter, or GNOME
// Shell (gnome-shell --headless, mutter with the shell's top bar,
// overview, lock screen and screenshot interface). mutter, the shell and
// gnome-session refuse root or want a user's session, so a test run as
// root starts them, and every client, as the user nobody. gnome-session
// and the shell insist on a system bus for logind; a bus of the session's
// own stands in for it (there is no logind, which they tolerate). The
// shell offers its lock only where a display manager is on that bus: our
// stand-in for gdm answers there, and for nothing else.
#pragma once

#include "tests/posix/child_process.h"
#include "tests/wayland/test_folder.h"
#include "tests/wayland/test_session.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

enum class GnomeCompositor { Mutter, Shell };

// Ready once the compositor's Wayland socket, its idle monitor and the
// session manager all answer, and with the shell, its screenshot
// interface. Bare mutter takes no screenshots.
class MutterSession : public TestSession {
public:
    explicit MutterSession(GnomeCompositor compositor = GnomeCompositor::Mutter);
    ~MutterSession() override;

    // What the compositor and gnome-session wrote so far, and each of the
    // shell's failed tries.
    std::string Log() const override;

    // The shell's picture of the whole screen, through its screenshot
    // interface; false under bare mutter or if the shell refuses.
    bool Screenshot(const std::string& output, const std::string& path) const override;

    // Ends bare mutter and starts it again on the same bus, as a restart of
    // GNOME Shell on X11 does; true once the new one answers.
    bool RestartMutter();

private:
    // Starts the compositor, and waits until its Wayland socket and idle
    // monitor answer, and the shell's screenshot interface with the shell.
    bool StartCompositor();
    // Kills the compositor, and the children it still has, and waits for
    // it.
    void KillCompositor();
    // What the compositor and gnome-session run with: the clients'
    // environment, the stand-in system bus, and no Wayland socket to
    // connect to.
    std::vector<std::pair<std::string, const char*>> ServerEnvironment() const;
    // Whether the method (its interface's name and its own) answers on the
    // session bus.
    bool Answers(const char* name, const char* path, const char* method) const;
    // Whether the name has an owner on the session bus, or the bus does
    // not say.
    bool NameOwned(const char* name) const;

    // The session's Wayland socket and session bus.
    std::vector<std::pair<std::string, const char*>> ClientEnvironment() const override;

    std::string bus_;        // the session bus's address
    std::string systemBus_;  // the stand-in system bus's address
    std::string data_;       // XDG_DATA_DIRS, with the test session's definition first
    std::string config_;     // XDG_CONFIG_DIRS, empty: no autostarted programs
    std::unique_ptr<ChildProcess> sessionBusDaemon_;
    std::unique_ptr<ChildProcess> systemBusDaemon_;
    std::string screenshot_; // the shell's screenshot tool, copied into the work folder; empty under mutter
    std::unique_ptr<ChildProcess> displayManager_;  // the stand-in for gdm, with the shell
    std::unique_ptr<ChildProcess> sessionManager_;
    std::unique_ptr<ChildProcess> mutter_;  // mutter or gnome-shell
    std::string earlierTries_;              // what the shell's failed tries wrote
};
