/*
 * Runs a sway for a test, headless or as a window client of another sway, and gives the means to
 * reach it. The constructor writes the configuration, starts the process and waits until it
 * answers. The socket names found in that wait are what clients get from ClientEnvironment.
 */
#include "tests/wayland/sway_server.h"

#include "tests/wayland/test_folder.h"
#include "tests/posix/wait_for.h"

#include <sys/stat.h>

#include <csignal>
#include <cstdlib>
#include <fstream>

SwayServer::SwayServer(const std::string& configuration, int outputs, const SwayServer* host,
                       const SwayServer* beside)
    : TestSession("/tmp/corvaplexine-sway-XXXXXX")
{
    // With no work folder nothing is started: sway_ stays null, which Log and Kill check for.
    if (work_.empty()) return;
    if (beside) runtime_ = beside->runtime_;
    // The sockets of the sway beside, which this one's are not.
    const std::string takenSocket = beside ? beside->socket_ : std::string();
    // Only the name after the last slash is kept: /tmp/r/sway-ipc.7.sock gives sway-ipc.7.sock. An
    // empty path gives an empty name, as npos + 1 is 0.
    const std::string takenIpc = beside ? beside->ipc_.substr(beside->ipc_.rfind('/') + 1) : std::string();
    const std::string config = work_ + "/config";
    std::ofstream(config) << configuration;
    chmod(config.c_str(), 0644);

    const std::string count = std::to_string(outputs);
    // A full path, since the new sway's XDG_RUNTIME_DIR need not be the host's.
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
        socket_ = FindEntry(runtime_, "wayland-", ".lock", takenSocket);
        const std::string ipc = FindEntry(runtime_, "sway-ipc.", "~", takenIpc);
        if (socket_.empty() || ipc.empty() || sway_->Exited()) return false;
        // Set before swaymsg runs; a failed query leaves it set while ready_ stays false.
        ipc_ = runtime_ + "/" + ipc;
        return Run("/usr/bin/swaymsg", {"-t", "get_outputs"}) == 0;
    });
}

SwayServer::~SwayServer()
{
    Stop(sway_);
}

std::string SwayServer::Log() const
{
    return sway_ ? sway_->ErrorOutput() : std::string();
}

std::vector<std::pair<std::string, const char*>> SwayServer::ClientEnvironment() const
{
    // The pointers borrow from this object's strings, so the list must not outlive it.
    return {{"XDG_RUNTIME_DIR", runtime_.c_str()}, {"WAYLAND_DISPLAY", socket_.c_str()},
            {"SWAYSOCK", ipc_.c_str()}, {"HOME", work_.c_str()}};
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
