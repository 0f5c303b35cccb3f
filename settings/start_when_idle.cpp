#include "settings/start_when_idle.h"

#include "posix/own_folder.h"
#include "settings/autostart_entry.h"
#include "posix/whole_file.h"

#include <glib.h>

#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

const char kWatcher[] = "corvaplexine-idle";

std::string AutostartFolder()
{
    return std::string(g_get_user_config_dir()) + "/autostart";
}

std::string EntryPath()
{
    return AutostartFolder() + "/" + kWatcher + ".desktop";
}

// The value of name in a process's environment block, and whether it is set.
bool EnvironmentValue(const std::string& block, const std::string& name, std::string& value)
{
    const std::string prefix = name + "=";
    for (std::size_t at = 0; at < block.size(); at = block.find('\0', at) + 1) {
        if (block.compare(at, prefix.size(), prefix) == 0) {
            value = block.substr(at + prefix.size(), block.find('\0', at) - at - prefix.size());
            return true;
        }
        if (block.find('\0', at) == std::string::npos) break;
    }
    return false;
}

// Whether the process runs the watcher in this session: this user's, with
// the same runtime folder and Wayland display, so that the watchers of the
// user's other sessions are left alone.
bool IsSessionWatcher(const std::string& pid)
{
    const std::string folder = "/proc/" + pid;
    struct stat status;
    if (stat(folder.c_str(), &status) != 0 || status.st_uid != getuid()) return false;
    char target[4096];
    const ssize_t length = readlink((folder + "/exe").c_str(), target, sizeof target - 1);
    if (length <= 0) return false;
    std::string program(target, static_cast<std::size_t>(length));
    const std::string deleted = " (deleted)";
    if (program.size() > deleted.size() && program.compare(program.size() - deleted.size(), deleted.size(), deleted) == 0)
        program.erase(program.size() - deleted.size());
    if (program.substr(program.rfind('/') + 1) != kWatcher) return false;
    std::ifstream file(folder + "/environ", std::ios::binary);
    const std::string block((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    for (const char* name : {"XDG_RUNTIME_DIR", "WAYLAND_DISPLAY"}) {
        const char* ours = g_getenv(name);
        std::string theirs;
        const bool set = EnvironmentValue(block, name, theirs);
        if (set != (ours != nullptr) || (ours && theirs != ours)) return false;
    }
    return true;
}

// Ends the session's watchers; the saver a watcher started ends with it.
void EndSessionWatchers()
{
    DIR* processes = opendir("/proc");
    if (!processes) return;
    while (const dirent* entry = readdir(processes)) {
        const std::string pid = entry->d_name;
        if (pid.find_first_not_of("0123456789") != std::string::npos || std::stol(pid) == getpid()) continue;
        if (IsSessionWatcher(pid)) kill(static_cast<pid_t>(std::stol(pid)), SIGTERM);
    }
    closedir(processes);
}

// Starts a watcher apart from this program, which may end before it.
void StartWatcher()
{
    // Beside this program, as the watcher finds the saver beside itself.
    const std::string program = ProgramBeside(kWatcher);
    gchar* argv[] = {const_cast<gchar*>(program.c_str()), nullptr};
    GError* failure = nullptr;
    if (!g_spawn_async(nullptr, argv, nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr, nullptr, &failure)) {
        g_warning("cannot start %s: %s", program.c_str(), failure->message);
        g_error_free(failure);
    }
}

}  // namespace

bool StartsWhenIdle()
{
    return g_file_test(EntryPath().c_str(), G_FILE_TEST_EXISTS);
}

bool TurnOnStartWhenIdle(std::string& error)
{
    const std::string folder = AutostartFolder();
    if (g_mkdir_with_parents(folder.c_str(), 0777) != 0) {
        error = "cannot make the folder " + folder + ": " + std::strerror(errno);
        return false;
    }
    const std::string entry = kAutostartEntry;
    if (!WriteWholeFile(EntryPath(), std::vector<std::uint8_t>(entry.begin(), entry.end()), error)) return false;
    RestartIdleWatcher();
    return true;
}

bool TurnOffStartWhenIdle(std::string& error)
{
    EndSessionWatchers();
    const std::string path = EntryPath();
    if (unlink(path.c_str()) != 0 && errno != ENOENT) {
        error = "cannot remove " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

void RestartIdleWatcher()
{
    EndSessionWatchers();
    StartWatcher();
}
