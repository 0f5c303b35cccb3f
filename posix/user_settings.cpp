/*
 * Finds the settings file from the environment, with the account database as a fallback for the
 * home folder, and reads it up to a limit. A step that fails gives an empty string, which the
 * callers test for. The path is worked out anew on each call, so it follows the environment.
 */
#include "posix/user_settings.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace {

const char kFileInConfig[] = "/corvaplexine/Corvaplexine";
const std::size_t kMostRead = 1024 * 1024;

std::string HomeFolder()
{
    const char* home = std::getenv("HOME");
    if (home && *home) return home;
    const passwd* account = getpwuid(getuid());
    return account && account->pw_dir ? account->pw_dir : "";
}

}  // namespace

std::string UserSettingsPath()
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && config[0] == '/') return config + std::string(kFileInConfig);
    const std::string home = HomeFolder();
    if (home.empty()) return "";
    return home + "/.config" + kFileInConfig;
}

std::string ReadUserSettings()
{
    const std::string path = UserSettingsPath();
    if (path.empty()) return "";
    // Without blocking: a named pipe in the file's place must not hold the
    // program up.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return "";
    std::string text;
    struct stat status;
    if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        char buffer[4096];
        ssize_t got = 0;
        // The text may pass the limit by up to one buffer, which is how the cut below recognises a
        // file that is too long.
        while (text.size() <= kMostRead && (got = read(fd, buffer, sizeof buffer)) > 0)
            text.append(buffer, static_cast<std::size_t>(got));
        // A read error drops what was already gathered, so half a file does not pass for the
        // settings.
        if (got < 0) text.clear();
    }
    close(fd);
    // Past the limit, a line cut short could give a key part of its value.
    if (text.size() > kMostRead) text.erase(text.rfind('\n', kMostRead - 1) + 1);
    // Empty too when an overlong file has no newline in its first MiB: rfind gives npos, and npos
    // + 1 wraps to 0.
    return text;
}

std::string UserSettingsHelp()
{
    const std::string path = UserSettingsPath();
    return "The settings are read from " + (path.empty() ? std::string("$XDG_CONFIG_HOME") + kFileInConfig : path) +
           " (the Windows saver's file) where it exists; the options override it.";
}
