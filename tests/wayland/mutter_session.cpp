#include "tests/wayland/mutter_session.h"

#include "tests/posix/wait_for.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// gnome-shell now and then ignores SIGTERM: it gets this long, then
// SIGKILL. Nothing of its own outlives it but what its buses end.
const double kShellEndSeconds = 5;
// gnome-shell now and then stops starting for good, on a loaded machine,
// right after it says PolicyKit is missing: it gets this many tries.
const int kShellTries = 3;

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

bool MutterSession::StartCompositor()
{
    const bool shell = !screenshot_.empty();
    for (int tries = shell ? kShellTries : 1; tries > 0; --tries) {
        mutter_.reset();  // the try before, if any, killed first: it holds the socket's name
        mutter_ = std::make_unique<ChildProcess>(
            shell ? "/usr/bin/gnome-shell" : "/usr/bin/mutter",
            std::vector<std::string>{"--headless", "--wayland", "--no-x11", "--virtual-monitor", "1920x1080"}, "",
            ServerEnvironment(), user_);
        if (WaitFor(kPatience, [&] {
                return !mutter_->Exited() && std::filesystem::exists(runtime_ + "/wayland-0") &&
                       Answers("org.gnome.Mutter.IdleMonitor", "/org/gnome/Mutter/IdleMonitor/Core",
                               "org.gnome.Mutter.IdleMonitor.GetIdletime") &&
                       (!shell || Answers("org.gnome.Shell.Screenshot", "/org/gnome/Shell/Screenshot",
                                          "org.freedesktop.DBus.Peer.Ping"));
            }))
            return true;
    }
    return false;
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
        mutter_.reset();  // SIGKILL if it is still there
    }
    Stop(mutter_);
    Stop(displayManager_);
    Stop(sessionManager_);
    Stop(systemBusDaemon_);
    Stop(sessionBusDaemon_);
}

std::string MutterSession::Log() const
{
    std::string log;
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
