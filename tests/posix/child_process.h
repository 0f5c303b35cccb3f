// A program started by a test, with its standard output and error kept in
// files; it is killed when the object goes, if it still runs. A test run as
// root may start it as another user, for programs that refuse root.
#pragma once

#include <optional>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

class ChildProcess {
public:
    // Runs program with args on the X display (none when empty); environment
    // names set (or, with a null value, removed) on top of the test's own;
    // as the user with this name, when one is given.
    ChildProcess(const std::string& program, const std::vector<std::string>& args, const std::string& display,
                 const std::vector<std::pair<std::string, const char*>>& environment = {},
                 const std::optional<std::string>& user = std::nullopt);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t Id() const { return pid_; }
    void Signal(int signal) const;

    // The exit code once it has exited within the limit in seconds; none if
    // it still runs or was ended by a signal.
    std::optional<int> WaitForExit(double seconds);
    bool Exited() const { return exited_; }

    // What it wrote to standard output and standard error so far.
    std::string Output() const;
    std::string ErrorOutput() const;

private:
    void SpawnAs(const std::string& user, const std::vector<char*>& argv, const std::vector<char*>& envp);

    pid_t pid_ = -1;
    bool exited_ = false;
    std::optional<int> code_;
    std::string outputFile_;
    std::string errorFile_;
};

// The processes whose parent is the given one, as /proc lists them now.
std::vector<pid_t> ChildrenOf(pid_t parent);

