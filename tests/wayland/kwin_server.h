// A headless KWin of a test's own: its virtual backend with outputs
// Virtual-0, Virtual-1, ... side by side, on a session bus and a system bus
// of its own (its clients get both), and the tools the tests drive it
// with. Its screenshot interface and its restricted protocols (fake input)
// are opened to the tests. As root it runs as the user nobody
// (test_folder.h), from a copy of kwin_wayland without the file capability
// the installed one carries, which the kernel refuses to a program started
// by a root that drops its rights.
#pragma once

#include "tests/posix/child_process.h"
#include "tests/wayland/test_folder.h"
#include "tests/wayland/test_session.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class KWinServer : public TestSession {
public:
    // Starts KWin with this many outputs of width x height logical pixels
    // at the scale ("1.5"), with these names set over its environment (and
    // so over that of the programs it starts, such as its screen locker's
    // greeter), and waits until its screenshot interface answers.
    KWinServer(int width, int height, const std::string& scale, int outputs,
               const std::vector<std::pair<std::string, const char*>>& environment = {});
    ~KWinServer() override;

    // KWin's process id.
    pid_t Id() const { return kwin_->Id(); }

    // What KWin wrote so far.
    std::string Log() const override;

    // Through KWin's screenshot interface; false if KWin refuses.
    bool Screenshot(const std::string& output, const std::string& path) const override;
    // A key pressed and released; it goes to the surface with the focus.
    bool PressKey() const;
    // Turns an output off or on, as the display settings do; false if
    // KWin refuses.
    bool EnableOutput(const std::string& output, bool enabled) const;
    // Gives an output a new scale ("1.75"), its device pixels kept; false
    // if KWin refuses.
    bool ScaleOutput(const std::string& output, const std::string& scale) const;
    // The windows KWin's task bar lists, as a script of KWin's own sees
    // them: each caption, with " [full screen]"
    // where it is, joined by " | ". Empty if the script does not answer.
    std::string TaskBarWindows();
    // Minimises, or restores, the windows of that process, as a click on
    // their task bar entry does; false if it has none or KWin does not
    // answer.
    bool MinimiseWindowsOf(pid_t process, bool minimised);

private:
    // Runs a script of KWin's own that prints the expression's value, and
    // returns what it printed; empty if it does not answer.
    std::string RunScript(const std::string& expression);

    // Runs kscreen-doctor with one setting; false if it fails.
    bool ConfigureOutput(const std::string& setting) const;

    // The compositor and its session bus.
    std::vector<std::pair<std::string, const char*>> ClientEnvironment() const override;

    std::string bus_;      // the session bus's address
    std::string systemBus_;  // the system bus's
    std::string socket_;   // the Wayland socket's name
    std::string screenshot_;  // the tools, copied into the work folder
    std::string pressKey_;
    std::unique_ptr<ChildProcess> dbus_;
    std::unique_ptr<ChildProcess> systemDbus_;
    std::unique_ptr<ChildProcess> kwin_;
    int scripts_ = 0;  // the scripts loaded so far, each under a name of its own
};
