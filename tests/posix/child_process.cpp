/*
 * Runs a program as a child process with its input from /dev/null and its output and errors going
 * to two temporary files, and finds a process's children through /proc. The constructor makes the
 * files, then the arguments and environment, and starts the child by posix_spawn, or by fork and
 * exec when a user is given. Waiting, signalling and destruction share the process id and the flag
 * that it has been reaped, so that an id already given back to the system is not used again.
 */
#include "tests/posix/child_process.h"

#include "tests/posix/wait_for.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <map>
#include <pwd.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// Layers three sources, the later winning: this process's own environment, the display, then the
// caller's changes. An empty display removes DISPLAY, and a change with a null value removes its
// variable.
std::vector<std::string> MakeEnvironment(const std::string& display,
                                         const std::vector<std::pair<std::string, const char*>>& changes)
{
    std::map<std::string, std::string> values;
    for (char** e = environ; *e; ++e) {
        const char* equals = std::strchr(*e, '=');
        // Splits at the first equals sign, so A=b=c gives A the value b=c.
        if (equals) values[std::string(*e, static_cast<std::size_t>(equals - *e))] = equals + 1;
    }
    if (display.empty())
        values.erase("DISPLAY");
    else
        values["DISPLAY"] = display;
    values.erase("XSCREENSAVER_WINDOW");
    for (const auto& change : changes) {
        if (change.second)
            values[change.first] = change.second;
        else
            values.erase(change.first);
    }
    std::vector<std::string> result;
    for (const auto& value : values) result.push_back(value.first + "=" + value.second);
    return result;
}

// A new empty file for one of the child's outputs; "" if none could be made.
std::string MakeOutputFile()
{
    char pattern[] = "/tmp/corvaplexine-test-output-XXXXXX";
    const int fd = mkstemp(pattern);
    if (fd < 0) return "";
    // Only the name is needed: the child opens the file itself, and the reads here go by path.
    close(fd);
    return pattern;
}

std::string ReadWholeFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

// fork and exec, with the user's group and id taken between them.
void ChildProcess::SpawnAs(const std::string& user, const std::vector<char*>& argv, const std::vector<char*>& envp)
{
    // Looked up before the fork, so that the child makes only plain system calls before its exec.
    const passwd* account = getpwnam(user.c_str());
    if (!account) return;
    const uid_t uid = account->pw_uid;
    const gid_t gid = account->pw_gid;
    pid_ = fork();
    // The parent leaves here with the child's id, or with -1 when fork failed.
    if (pid_ != 0) return;
    const int in = open("/dev/null", O_RDONLY);
    const int out = open(outputFile_.c_str(), O_WRONLY | O_TRUNC);
    const int err = open(errorFile_.c_str(), O_WRONLY | O_TRUNC);
    if (in < 0 || out < 0 || err < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) _exit(127);
    // The user id goes last: once root is given up, the groups could no longer be changed.
    if (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0) _exit(127);
    execve(argv[0], argv.data(), envp.data());
    // Reached only when execve failed; _exit skips the exit handlers copied from the parent.
    _exit(127);
}

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& args,
                           const std::string& display,
                           const std::vector<std::pair<std::string, const char*>>& environment,
                           const std::optional<std::string>& user)
{
    outputFile_ = MakeOutputFile();
    errorFile_ = MakeOutputFile();
    if (outputFile_.empty() || errorFile_.empty()) return;

    std::vector<std::string> argStrings = {program};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // These pointers lead into argStrings, which must stay unchanged until the child is started.
    for (std::string& a : argStrings) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envStrings = MakeEnvironment(display, environment);
    std::vector<char*> envp;
    for (std::string& e : envStrings) envp.push_back(e.data());
    envp.push_back(nullptr);

    if (user) {
        SpawnAs(*user, argv, envp);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outputFile_.c_str(), O_WRONLY | O_TRUNC, 0);
    posix_spawn_file_actions_addopen(&actions, 2, errorFile_.c_str(), O_WRONLY | O_TRUNC, 0);
    // posix_spawn returns an error number and may leave the id unset, so -1 marks that there is no
    // child.
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
}

ChildProcess::~ChildProcess()
{
    if (pid_ > 0 && !exited_) {
        kill(pid_, SIGKILL);
        int status;
        // Reaps the killed child, which would otherwise stay a zombie.
        waitpid(pid_, &status, 0);
    }
    for (const std::string& file : {outputFile_, errorFile_})
        if (!file.empty()) std::remove(file.c_str());
}

void ChildProcess::Signal(int signal) const
{
    if (pid_ > 0 && !exited_) kill(pid_, signal);
}

std::optional<int> ChildProcess::WaitForExit(double seconds)
{
    if (pid_ <= 0 || exited_) return code_;
    int status = 0;
    // With WNOHANG waitpid gives 0 while the child runs, so a wait that times out leaves exited_
    // false and can be repeated.
    exited_ = WaitFor(seconds, [&] { return waitpid(pid_, &status, WNOHANG) == pid_; });
    // A child ended by a signal counts as exited but sets no code.
    if (exited_ && WIFEXITED(status)) code_ = WEXITSTATUS(status);
    return code_;
}

std::string ChildProcess::Output() const
{
    return ReadWholeFile(outputFile_);
}

std::string ChildProcess::ErrorOutput() const
{
    return ReadWholeFile(errorFile_);
}

std::vector<pid_t> ChildrenOf(pid_t parent)
{
    std::vector<pid_t> children;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const std::string pid = entry.path().filename().string();
        // Only the all-digit names in /proc are processes.
        if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        // A process may end between the listing and this read.
        if (!std::getline(stat, line)) continue;
        // pid (name) state ppid ...: the name may hold spaces and brackets.
        const std::size_t end = line.rfind(')');
        if (end == std::string::npos) continue;
        std::istringstream rest(line.substr(end + 1));
        char state = 0;
        pid_t ppid = 0;
        if (rest >> state >> ppid && ppid == parent) children.push_back(std::stoi(pid));
    }
    return children;
}
