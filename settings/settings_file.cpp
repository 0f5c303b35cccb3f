/*
 * Moves the settings between memory and the user's profile file. Loading parses one reading of the
 * file twice, once for the settings and once for the delay. Saving settles the real path, makes
 * its folder, reads the old text, edits it in memory and writes it once at the end, so that a
 * failure in an earlier step leaves the file as it was.
 */
#include "settings/settings_file.h"

#include "posix/idle_delay.h"
#include "posix/user_settings.h"
#include "saver/logic/carried_settings.h"
#include "saver/logic/profile_text.h"
#include "saver/logic/settings.h"
#include "posix/whole_file.h"

#include <glib.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

namespace {

// The file the path names, through a symbolic link, so that a link kept
// there (by a tool that manages such files) stays a link.
std::string FileBehindLinks(const std::string& path)
{
    struct stat status;
    // lstat looks at the link itself, where stat would follow it and never report one.
    if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
    char resolved[PATH_MAX];
    return realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

// The file's whole text; an empty one when it does not exist yet.
bool ReadWhole(const std::string& path, std::string& text, std::string& error)
{
    gchar* contents = nullptr;
    gsize length = 0;
    GError* failure = nullptr;
    if (g_file_get_contents(path.c_str(), &contents, &length, &failure)) {
        text.assign(contents, length);
        g_free(contents);
        return true;
    }
    // A missing file counts as success with empty text, so a first save can go on; another error
    // stops the save before it writes.
    const bool missing = g_error_matches(failure, G_FILE_ERROR, G_FILE_ERROR_NOENT);
    if (!missing) error = std::string("cannot read ") + path + ": " + failure->message;
    g_error_free(failure);
    return missing;
}

}  // namespace

void LoadUserSettings(int& delaySeconds)
{
    const std::string text = ReadUserSettings();
    ReadWindowsSettingsFile(text);
    delaySeconds = DelayFromFile(text);
}

bool SaveUserSettings(std::optional<int> delaySeconds, std::string& error)
{
    const std::string named = UserSettingsPath();
    if (named.empty()) {
        error = "no home folder to keep the settings in";
        return false;
    }
    const std::string path = FileBehindLinks(named);
    const std::string folder = path.substr(0, path.rfind('/'));
    // A folder that is already there also gives 0.
    if (g_mkdir_with_parents(folder.c_str(), 0777) != 0) {
        error = "cannot make the folder " + folder + ": " + std::strerror(errno);
        return false;
    }
    std::string text;
    if (!ReadWhole(path, text, error)) return false;
    // Each pass edits the text the last one returned, so the changes add up.
    for (const SettingInfo& setting : g_settings)
        text = WithProfileValue(text, kWindowsSection, setting.key, std::to_string(*setting.value));
    // With no delay given, the file's own delay stays as it stands.
    if (delaySeconds) text = WithProfileValue(text, kWindowsSection, kDelayKey, std::to_string(*delaySeconds));
    return WriteWholeFile(path, std::vector<std::uint8_t>(text.begin(), text.end()), error);
}
