#include "tests/wayland/kwin_server.h"

#include "tests/posix/wait_for.h"

#include <fstream>

KWinServer::KWinServer(int width, int height, const std::string& scale, int outputs,
                       const std::vector<std::pair<std::string, const char*>>& environment)
    : TestSession("/tmp/corvaplexine-kwin-XXXXXX")
{
    if (work_.empty()) return;
    screenshot_ = Place(SCREENSHOT_TOOL);
    pressKey_ = Place(KEY_TOOL);
    // Its own folder, for the name KWin must keep.
    const std::string programs = MakeTestFolder(work_ + "/kwin-XXXXXX", user_);
    const std::string kwin = PlaceProgram(programs, "/usr/bin/kwin_wayland");

    // A session bus at a known address, so that the tools reach KWin on it,
    // and a system bus of its own, on which KWin's screen locker looks for
    // logind and a test may give it one.
    const std::string busPath = work_ + "/bus";
    bus_ = "unix:path=" + busPath;
    dbus_ = StartBus(busPath);
    systemBus_ = "unix:path=" + work_ + "/system-bus";
    systemDbus_ = StartBus(work_ + "/system-bus");
    if (!dbus_ || !systemDbus_) return;

    std::vector<std::pair<std::string, const char*>> all = {
        {"XDG_RUNTIME_DIR", runtime_.c_str()}, {"HOME", work_.c_str()},
        {"DBUS_SESSION_BUS_ADDRESS", bus_.c_str()}, {"DBUS_SYSTEM_BUS_ADDRESS", systemBus_.c_str()},
        {"WAYLAND_DISPLAY", nullptr}, {"DISPLAY", nullptr},
        {"XDG_CONFIG_HOME", nullptr}, {"QT_QPA_PLATFORM", nullptr},
        {"KWIN_SCREENSHOT_NO_PERMISSION_CHECKS", "1"}, {"KWIN_WAYLAND_NO_PERMISSION_CHECKS", "1"}};
    all.insert(all.end(), environment.begin(), environment.end());
    kwin_ = std::make_unique<ChildProcess>(
        kwin,
        std::vector<std::string>{"--virtual", "--width", std::to_string(width), "--height", std::to_string(height),
                                 "--scale", scale, "--output-count", std::to_string(outputs)},
        "", all, user_);
    // The screenshot interface comes with KWin's effects, after its socket.
    ready_ = WaitFor(kPatience, [&] {
        socket_ = FindEntry(runtime_, "wayland-", ".lock");
        if (socket_.empty() || kwin_->Exited()) return false;
        return Screenshot("Virtual-0", work_ + "/ready.png");
    });
}

KWinServer::~KWinServer()
{
    Stop(kwin_);
    Stop(dbus_);
    Stop(systemDbus_);
}

std::string KWinServer::Log() const
{
    return kwin_ ? kwin_->ErrorOutput() : std::string();
}

std::vector<std::pair<std::string, const char*>> KWinServer::ClientEnvironment() const
{
    return {{"XDG_RUNTIME_DIR", runtime_.c_str()}, {"WAYLAND_DISPLAY", socket_.c_str()},
            {"DBUS_SESSION_BUS_ADDRESS", bus_.c_str()}, {"DBUS_SYSTEM_BUS_ADDRESS", systemBus_.c_str()},
            {"HOME", work_.c_str()}, {"DISPLAY", nullptr}};
}

bool KWinServer::Screenshot(const std::string& output, const std::string& path) const
{
    return Run(screenshot_, {output, path}) == 0;
}

bool KWinServer::PressKey() const
{
    return Run(pressKey_, {}) == 0;
}

// kscreen-doctor, whose backend the session bus starts on its first call
// (with the backend in kscreen-doctor's own process, KSCREEN_BACKEND_INPROCESS,
// it crashes applying the change).
bool KWinServer::ConfigureOutput(const std::string& setting) const
{
    return Run("/usr/bin/kscreen-doctor", {setting}, {{"QT_QPA_PLATFORM", "wayland"}}) == 0;
}

bool KWinServer::EnableOutput(const std::string& output, bool enabled) const
{
    return ConfigureOutput("output." + output + (enabled ? ".enable" : ".disable"));
}

bool KWinServer::ScaleOutput(const std::string& output, const std::string& scale) const
{
    return ConfigureOutput("output." + output + ".scale." + scale);
}

// The script prints its answer, which KWin writes to its standard error
// after "js: "; the line is told apart by the script's own number.
std::string KWinServer::TaskBarWindows()
{
    return RunScript("workspace.clientList()"
                     ".filter(function (w) { return !w.skipTaskbar; })"
                     ".map(function (w) { return w.caption + (w.fullScreen ? ' [full screen]' : ''); })"
                     ".join(' | ')");
}

bool KWinServer::MinimiseWindowsOf(pid_t process, bool minimised)
{
    const std::string windows = RunScript("workspace.clientList().filter(function (w) { return w.pid == " +
                                          std::to_string(process) + "; }).map(function (w) { w.minimized = " +
                                          (minimised ? "true" : "false") + "; return w.minimized; }).length");
    return !windows.empty() && windows != "0";
}

std::string KWinServer::RunScript(const std::string& expression)
{
    const std::string name = "corvaplexine-script-" + std::to_string(++scripts_);
    const std::string path = work_ + "/" + name + ".js";
    std::ofstream(path) << "print('" << name << ": ' + (" << expression << "));\n";
    const std::vector<std::string> call = {"call", "--session", "--dest", "org.kde.KWin", "--object-path", "/Scripting",
                                           "--method"};
    auto with = [](std::vector<std::string> args, std::initializer_list<std::string> more) {
        args.insert(args.end(), more);
        return args;
    };
    if (Run("/usr/bin/gdbus", with(call, {"org.kde.kwin.Scripting.loadScript", path, name})) != 0 ||
        Run("/usr/bin/gdbus", with(call, {"org.kde.kwin.Scripting.start"})) != 0)
        return "";
    const std::string marker = "js: " + name + ": ";
    std::string printed;
    WaitFor(kPatience, [&] {
        const std::string log = Log();
        const std::size_t at = log.find(marker);
        if (at == std::string::npos) return false;
        const std::size_t from = at + marker.size();
        printed = log.substr(from, log.find('\n', from) - from);
        return true;
    });
    return printed;
}
