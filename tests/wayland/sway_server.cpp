#include "sway_server.h"

#include "wait_for.h"

#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

// The first entry of the folder whose name starts with prefix and does not
// end with suffix to avoid; empty if there is none.
std::string FindEntry(const std::string& folder, const std::string& prefix, const std::string& avoid)
{
    std::string found;
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            const bool avoided = name.size() >= avoid.size() && name.compare(name.size() - avoid.size(), avoid.size(), avoid) == 0;
            if (name.rfind(prefix, 0) == 0 && !avoided) found = name;
        }
        closedir(dir);
    }
    return found;
}

void GiveTo(const std::string& path, const std::optional<std::string>& user)
{
    if (!user) return;
    if (const passwd* account = getpwnam(user->c_str())) {
        [[maybe_unused]] const int ignored = chown(path.c_str(), account->pw_uid, account->pw_gid);
    }
}

}  // namespace

SwayServer::SwayServer(const std::string& configuration, int outputs)
{
    if (geteuid() == 0) user_ = "nobody";
    char pattern[] = "/tmp/corvaplexine-sway-XXXXXX";
    if (!mkdtemp(pattern)) return;
    work_ = pattern;
    chmod(work_.c_str(), 0755);
    GiveTo(work_, user_);
    runtime_ = work_ + "/runtime";
    mkdir(runtime_.c_str(), 0700);
    GiveTo(runtime_, user_);
    const std::string config = work_ + "/config";
    std::ofstream(config) << configuration;
    chmod(config.c_str(), 0644);

    const std::string count = std::to_string(outputs);
    sway_ = std::make_unique<ChildProcess>(
        "/usr/bin/sway", std::vector<std::string>{"-c", config}, "",
        std::vector<std::pair<std::string, const char*>>{
            {"XDG_RUNTIME_DIR", runtime_.c_str()}, {"HOME", work_.c_str()}, {"WAYLAND_DISPLAY", nullptr},
            {"WLR_BACKENDS", "headless"}, {"WLR_LIBINPUT_NO_DEVICES", "1"}, {"WLR_RENDERER", "pixman"},
            {"WLR_HEADLESS_OUTPUTS", count.c_str()}, {"SWAYSOCK", nullptr}},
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
    const std::string name = program.substr(program.rfind('/') + 1);
    const std::string path = work_ + "/" + name;
    std::ifstream in(program, std::ios::binary);
    std::ofstream(path, std::ios::binary) << in.rdbuf();
    chmod(path.c_str(), 0755);
    return path;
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
