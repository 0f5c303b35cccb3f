// What the fixtures of the headless sessions share (sway, KWin, GNOME's
// mutter): a scratch folder that the session's user may read, run and
// write in, with its XDG_RUNTIME_DIR inside; the programs copied there; the
// clients started with the session's environment; message buses of the
// session's own; and the end of the processes a fixture started. A test run as root
// runs the session and its clients as the user nobody (test_folder.h). A
// fixture fills ClientEnvironment, starts its compositor and sets ready_;
// the folder goes when the fixture does, after its processes.
#pragma once

#include "tests/posix/child_process.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class TestSession {
public:
    virtual ~TestSession();
    TestSession(const TestSession&) = delete;
    TestSession& operator=(const TestSession&) = delete;

    bool Ready() const { return ready_; }
    // What the session's programs wrote so far, for a failure's message.
    virtual std::string Log() const = 0;

    const std::string& WorkFolder() const { return work_; }
    // Copies a program into the work folder; its path there.
    std::string Place(const std::string& program) const;

    // Starts a client of the session, with these names set (or, with a null
    // value, removed) over the session's own.
    std::unique_ptr<ChildProcess> Start(const std::string& program, const std::vector<std::string>& args,
                                        const std::vector<std::pair<std::string, const char*>>& environment = {}) const;
    // Runs a client to its end; its exit code, or none if it did not end
    // within the limit.
    std::optional<int> Run(const std::string& program, const std::vector<std::string>& args,
                           const std::vector<std::pair<std::string, const char*>>& environment = {}) const;

    // The output's picture at its device pixels, into the file; false if
    // none is taken, as in a session that has no way to take one.
    virtual bool Screenshot(const std::string& output, const std::string& path) const;

    // A message bus of the session's user listening at the socket's path,
    // as dbus-run-session starts one (the session kind also stands in for a
    // system bus a test gives its programs); null if the socket does not
    // appear within the limit. Its address is "unix:path=" and the path.
    std::unique_ptr<ChildProcess> StartBus(const std::string& socket) const;

protected:
    // Makes the work folder from the mkdtemp pattern, and the runtime folder
    // in it; WorkFolder() is empty when that fails.
    explicit TestSession(const std::string& pattern);

    virtual std::vector<std::pair<std::string, const char*>> ClientEnvironment() const = 0;

    // Ends a process the fixture started and waits for it: SIGTERM, then
    // SIGKILL if it is still there after the limit. Leaves null alone.
    static void Stop(std::unique_ptr<ChildProcess>& process);

    std::optional<std::string> user_;  // nobody, when the test runs as root
    std::string work_;                 // the work folder
    std::string runtime_;              // XDG_RUNTIME_DIR, inside it
    bool ready_ = false;
};
