#include "tests/wayland/sway_server.h"

#include "tests/wayland/test_folder.h"
#include "tests/posix/wait_for.h"

#include <sys/stat.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>

SwayServer::SwayServer(const std::string& configuration, int outputs, const SwayServer* host)
{
    user_ = ClientUser();
    work_ = MakeTestFolder("/tmp/corvaplexine-sway-XXXXXX", user_);
    if (work_.empty()) return;
    runtime_ = MakeRuntimeFolder(work_, user_);
    const std::string config = work_ + "/config";
    std::ofstream(config) << configuration;
    chmod(config.c_str(), 0644);

    const std::string count = std::to_string(outputs);
    const std::string hostSocket = host ? host->runtime_ + "/" + host->socket_ : std::string();
    sway_ = std::make_unique<ChildProcess>(
        "/usr/bin/sway", std::vector<std::string>{"-c", config}, "",
        std::vector<std::pair<std::string, const char*>>{
            {"XDG_RUNTIME_DIR", runtime_.c_str()}, {"HOME", work_.c_str()},
            {"WAYLAND_DISPLAY", host ? hostSocket.c_str() : nullptr}, {"WLR_BACKENDS", host ? "wayland" : "headless"},
            {"WLR_LIBINPUT_NO_DEVICES", "1"}, {"WLR_RENDERER", "pixman"},
            {host ? "WLR_WL_OUTPUTS" : "WLR_HEADLESS_OUTPUTS", count.c_str()}, {"SWAYSOCK", nullptr}},
        user_);
    ready_ = WaitFor(kPatience, [&] {
        socket_ = FindEntry(runtime_, "wayland-", ".lock");
        const std::string ipc = FindEntry(runtime_, "sway-ipc.", "~");
        if (socket_.empty() || ipc.empty() || sway_->Exited()) return false;
        ipc_ = runtime_ + "/" + ipc;
        return Run("/usr/bin/swaymsg", {"-t", "get_outputs"}) == 0;
    });
}

SwayServer::~SwayServer()
{
    if (sway_) {
        sway_->Signal(SIGTERM);
        sway_->WaitForExit(kPatience);
        sway_.reset();  // kills it if it is still there
    }
    if (!work_.empty()) std::filesystem::remove_all(work_);
}

std::string SwayServer::Log() const
{
    return sway_ ? sway_->ErrorOutput() : std::string();
}

std::string SwayServer::Place(const std::string& program) const
{
    return PlaceProgram(work_, program);
}

std::vector<std::pair<std::string, const char*>> SwayServer::ClientEnvironment() const
{
    return {{"XDG_RUNTIME_DIR", runtime_.c_str()}, {"WAYLAND_DISPLAY", socket_.c_str()},
            {"SWAYSOCK", ipc_.c_str()}, {"HOME", work_.c_str()}};
}

std::unique_ptr<ChildProcess> SwayServer::Start(const std::string& program, const std::vector<std::string>& args,
                                                const std::vector<std::pair<std::string, const char*>>& environment) const
{
    std::vector<std::pair<std::string, const char*>> all = ClientEnvironment();
    all.insert(all.end(), environment.begin(), environment.end());
    return std::make_unique<ChildProcess>(program, args, "", all, user_);
}

std::optional<int> SwayServer::Run(const std::string& program, const std::vector<std::string>& args) const
{
    return Start(program, args)->WaitForExit(kPatience);
}

bool SwayServer::Screenshot(const std::string& output, const std::string& path) const
{
    return Run("/usr/bin/grim", {"-o", output, path}) == 0;
}

void SwayServer::Kill()
{
    if (sway_) sway_->Signal(SIGKILL);
    if (sway_) sway_->WaitForExit(kPatience);
}
