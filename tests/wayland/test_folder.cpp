/*
 * Prepares the scratch folders a headless compositor runs in, finds entries in them and copies
 * programs there. Without a user, new folders stay with the account running the test. With one
 * they are handed over by chown, which needs root, and ClientUser names a user only when the
 * effective user is root. MakeTestFolder's result must be checked for being empty before it is
 * used as the parent of other paths.
 */
#include "tests/wayland/test_folder.h"

#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <vector>

namespace {

void GiveTo(const std::string& path, const std::optional<std::string>& user)
{
    if (!user) return;
    if (const passwd* account = getpwnam(user->c_str())) {
        [[maybe_unused]] const int ignored = chown(path.c_str(), account->pw_uid, account->pw_gid);
    }
}

}  // namespace

std::optional<std::string> ClientUser()
{
    if (geteuid() == 0) return "nobody";
    return std::nullopt;
}

std::string MakeTestFolder(const std::string& pattern, const std::optional<std::string>& user)
{
    // mkdtemp writes the chosen name over the end of the pattern, so it needs a writable,
    // null-terminated copy.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!mkdtemp(name.data())) return {};
    const std::string folder = name.data();
    // mkdtemp creates the folder with mode 0700, which would keep other users out.
    chmod(folder.c_str(), 0755);
    GiveTo(folder, user);
    return folder;
}

std::string MakeRuntimeFolder(const std::string& folder, const std::optional<std::string>& user)
{
    const std::string runtime = folder + "/runtime";
    mkdir(runtime.c_str(), 0700);
    GiveTo(runtime, user);
    return runtime;
}

std::string FindEntry(const std::string& folder, const std::string& prefix, const std::string& avoid,
                      const std::string& taken)
{
    std::string found;
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            // With ".lock" to avoid, "wayland-1.lock" is passed over and "wayland-1" is not. The
            // size test comes first because the subtraction would wrap for a shorter name.
            const bool avoided = name.size() >= avoid.size() && name.compare(name.size() - avoid.size(), avoid.size(), avoid) == 0;
            if (name.rfind(prefix, 0) == 0 && !avoided && name != taken) found = name;
        }
        closedir(dir);
    }
    return found;
}

std::string PlaceProgram(const std::string& folder, const std::string& program)
{
    const std::string name = program.substr(program.rfind('/') + 1);
    const std::string path = folder + "/" + name;
    std::ifstream in(program, std::ios::binary);
    std::ofstream(path, std::ios::binary) << in.rdbuf();
    chmod(path.c_str(), 0755);
    return path;
}
