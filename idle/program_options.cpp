/*
 * Builds the watcher's option table and turns the values parsed from it into a WatcherOptions.
 * Lookup goes by the names in the same rows that the table lists, so the two stay in step.
 */
#include "idle/program_options.h"

#include "posix/idle_delay.h"

namespace {

// Must stay at namespace scope and above kDelayRow, which keeps a pointer into its text.
const std::string kDelayHelp = "start the saver after this many seconds of idleness (default " +
                               std::to_string(kDefaultDelay) + ", or the settings file's)";
const OptionRow kDelayRow{"--delay", OptionKind::Whole, kShortestDelay, kLongestDelay, "SECONDS", kDelayHelp.c_str()};
const OptionRow kSaverRow{"--saver", OptionKind::Text, 0, 0, "PATH",
                          "the saver to start, a path or a name in PATH (default corvaplexine-wayland beside this program)"};

}  // namespace

const std::vector<OptionRow>& WatcherTable()
{
    static const std::vector<OptionRow> table = {
        kDelayRow,
        kSaverRow,
        {"--help", OptionKind::Flag, 0, 0, nullptr, "print these lines and exit"},
        {"--version", OptionKind::Flag, 0, 0, nullptr, "print the version and exit"},
    };
    return table;
}

WatcherOptions ReadWatcherOptions(const std::vector<OptionValue>& values, const std::string& settingsText,
                                  const std::string& ownPath)
{
    WatcherOptions options;
    const OptionValue* delay = FindOption(values, kDelayRow.name);
    options.delay = delay ? static_cast<int>(delay->number) : DelayFromFile(settingsText);
    // The default keeps ownPath through its last slash: /usr/bin/corvaplexine-idle gives
    // /usr/bin/corvaplexine-wayland. Without a slash, npos + 1 wraps to 0 and leaves the bare
    // name.
    if (const OptionValue* saver = FindOption(values, kSaverRow.name))
        options.saver = saver->text;
    else
        options.saver = ownPath.substr(0, ownPath.rfind('/') + 1) + "corvaplexine-wayland";
    return options;
}
