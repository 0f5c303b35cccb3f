#include "tests/wayland/mutter_session.h"

#include "tests/posix/wait_for.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/syscall.h>
#include <vector>

namespace {

// gnome-shell now and then ignores SIGTERM: it gets this long, then
// SIGKILL. Nothing of its own outlives it but what its buses end.
const double kShellEndSeconds = 5;
// gnome-shell 43 starts ibus-daemon through a fork that runs JavaScript
// before its exec; the copy now and then blocks for good on a lock another
// thread held at the fork (a third of the starts on a loaded machine), and
// the shell waits for it for good. Such a try is seen within one bus
// call's timeout, ended, and the shell tried again.
const int kShellTries = 8;
// A try that neither answers, nor ends, nor blocks in its fork, on a
// machine loaded past what these tests saw; all tries stay within the
// tests' own limit.
const double kShellStartSeconds = 1.5 * kPatience;

// Whether the process forked a copy of itself that has not run its exec
// and waits on a lock: a copy has one thread, so no one can release it.
bool StuckInAFork(pid_t process)
{
    const std::string program = "/proc/" + std::to_string(process) + "/exe";
    std::error_code error;
    for (pid_t child : ChildrenOf(process)) {
        const std::string proc = "/proc/" + std::to_string(child);
        if (!std::filesystem::equivalent(program, proc + "/exe", error) || error) continue;
        std::ifstream syscall(proc + "/syscall");
        long number = -1;
        if (syscall >> number && number == SYS_futex) return true;
    }
    return false;
}

}  // namespace

MutterSession::MutterSession(GnomeCompositor compositor) : TestSession("/tmp/corvaplexine-mutter-XXXXXX")
{
    if (work_.empty()) return;
    bus_ = "unix:path=" + runtime_ + "/bus";
    systemBus_ = "unix:path=" + runtime_ + "/system-bus";

    // A session with no components: gnome-session then only serves
    // org.gnome.SessionManager. The system's data stays visible after it,
    // for the GSettings schemas.
    const std::string sessions = work_ + "/data/gnome-session/sessions";
    std::filesystem::create_directories(sessions);
    std::ofstream(sessions + "/corvaplexine-test.session") << "[GNOME Session]\nName=Corvaplexine test\nRequiredComponents=\n";
    config_ = work_ + "/config";
    std::filesystem::create_directories(config_);
    data_ = work_ + "/data:/usr/share";

    sessionBusDaemon_ = StartBus(runtime_ + "/bus");
    systemBusDaemon_ = StartBus(runtime_ + "/system-bus");
    if (!sessionBusDaemon_ || !systemBusDaemon_) return;

    if (compositor == GnomeCompositor::Shell) {
        displayManager_ = std::make_unique<ChildProcess>(Place(DISPLAY_MANAGER_PROGRAM), std::vector<std::string>{},
                                                         "", ServerEnvironment(), user_);
        if (!WaitFor(kPatience, [&] { return displayManager_->Output() == "ready\n" || displayManager_->Exited(); }) ||
            displayManager_->Exited())
            return;
        screenshot_ = Place(SHELL_SCREENSHOT_PROGRAM);
    }
    // The session manager comes once the compositor's idle monitor answers:
    // it waits for that monitor, while the shell, starting, waits for the
    // session manager, and the two can hold each other up past the limit.
    if (!StartCompositor()) return;
    sessionManager_ = std::make_unique<ChildProcess>(
        "/usr/libexec/gnome-session-binary",
        std::vector<std::string>{"--builtin", "--session=corvaplexine-test", "--disable-acceleration-check"}, "",
        ServerEnvironment(), user_);
    ready_ = WaitFor(kPatience, [&] {
        if (mutter_->Exited() || sessionManager_->Exited()) return false;
        return Answers("org.gnome.SessionManager", "/org/gnome/SessionManager", "org.gnome.SessionManager.CanShutdown");
    });
}

std::vector<std::pair<std::string, const char*>> MutterSession::ServerEnvironment() const
{
    std::vector<std::pair<std::string, const char*>> environment = ClientEnvironment();
    environment.push_back({"DBUS_SYSTEM_BUS_ADDRESS", systemBus_.c_str()});
    environment.push_back({"WAYLAND_DISPLAY", nullptr});
    return environment;
}

bool MutterSession::Answers(const char* name, const char* path, const char* method) const
{
    return Run("/usr/bin/gdbus", {"call", "--session", "--dest", name, "--object-path", path, "--method", method}) == 0;
}

bool MutterSession::NameOwned(const char* name) const
{
    auto gdbus = Start("/usr/bin/gdbus", {"call", "--session", "--dest", "org.freedesktop.DBus", "--object-path",
                                          "/org/freedesktop/DBus", "--method", "org.freedesktop.DBus.NameHasOwner",
                                          name});
    return !(gdbus->WaitForExit(kPatience) == 0 && gdbus->Output() == "(false,)\n");
}

bool MutterSession::StartCompositor()
{
    const bool shell = !screenshot_.empty();
    for (int tries = 1; tries <= (shell ? kShellTries : 1); ++tries) {
        if (mutter_) {
            // The try before, ended: the next needs the Wayland socket's
            // name and the shell's names on the bus that it held.
            earlierTries_ += "gnome-shell, try " + std::to_string(tries - 1) + ":\n" + mutter_->ErrorOutput();
            KillCompositor();
            if (!WaitFor(kPatience, [&] { return !NameOwned("org.gnome.Shell"); })) return false;
        }
        mutter_ = std::make_unique<ChildProcess>(
            shell ? "/usr/bin/gnome-shell" : "/usr/bin/mutter",
            std::vector<std::string>{"--headless", "--wayland", "--no-x11", "--virtual-monitor", "1920x1080"}, "",
            ServerEnvironment(), user_);
        bool ended = false;
        const bool ready = WaitFor(shell ? kShellStartSeconds : kPatience, [&] {
            mutter_->WaitForExit(0);
            ended = mutter_->Exited() || (shell && StuckInAFork(mutter_->Id()));
            return ended || (std::filesystem::exists(runtime_ + "/wayland-0") &&
                             Answers("org.gnome.Mutter.IdleMonitor", "/org/gnome/Mutter/IdleMonitor/Core",
                                     "org.gnome.Mutter.IdleMonitor.GetIdletime") &&
                             (!shell || Answers("org.gnome.Shell.Screenshot", "/org/gnome/Shell/Screenshot",
                                                "org.freedesktop.DBus.Peer.Ping")));
        });
        if (ready && !ended) return true;
    }
    return false;
}

void MutterSession::KillCompositor()
{
    // A copy stuck in its fork first: it holds all the shell's sockets,
    // and once the shell is gone it is no longer known as the shell's.
    if (!mutter_->Exited())
        for (pid_t child : ChildrenOf(mutter_->Id())) kill(child, SIGKILL);
    mutter_.reset();
}

bool MutterSession::RestartMutter()
{
    Stop(mutter_);
    return StartCompositor();
}

MutterSession::~MutterSession()
{
    if (mutter_ && !screenshot_.empty()) {
        mutter_->Signal(SIGTERM);
        mutter_->WaitForExit(kShellEndSeconds);
        KillCompositor();  // if it is still there
    }
    Stop(mutter_);
    Stop(displayManager_);
    Stop(sessionManager_);
    Stop(systemBusDaemon_);
    Stop(sessionBusDaemon_);
}

std::string MutterSession::Log() const
{
    std::string log = earlierTries_;
    if (mutter_) log += (screenshot_.empty() ? "mutter:\n" : "gnome-shell:\n") + mutter_->ErrorOutput();
    if (sessionManager_) log += "gnome-session:\n" + sessionManager_->ErrorOutput();
    return log;
}

std::vector<std::pair<std::string, const char*>> MutterSession::ClientEnvironment() const
{
    return {{"XDG_RUNTIME_DIR", runtime_.c_str()},
            {"WAYLAND_DISPLAY", "wayland-0"},
            {"DBUS_SESSION_BUS_ADDRESS", bus_.c_str()},
            {"HOME", work_.c_str()},
            {"XDG_DATA_DIRS", data_.c_str()},
            {"XDG_CONFIG_DIRS", config_.c_str()},
            {"XDG_CONFIG_HOME", nullptr},
            {"DISPLAY", nullptr},
            {"XDG_SESSION_TYPE", "wayland"}};
}

bool MutterSession::Screenshot(const std::string&, const std::string& path) const
{
    return !screenshot_.empty() && Run(screenshot_, {path}) == 0;
}
