// corvaplexine-settings: the settings window of the Linux savers, in the
// desktop's applications. It shows the cloth moving with the settings as
// they are set, saves each change at once into the settings file the
// savers and the idle watcher read, turns the watcher on and off for the
// user's sessions, and shows the saver full screen on demand. --seed and
// --frames make the preview's picture repeatable. Exit codes: 0, or 2 for
// bad input.
#include "saver/logic/program_opening.h"
#include "posix/own_folder.h"
#include "posix/user_settings.h"
#include "settings/settings_window.h"

#include <adwaita.h>
#include <glib/gi18n.h>

#include <clocale>
#include <optional>
#include <string>
#include <vector>

namespace {

const char* const kProgram = "corvaplexine-settings";
const char* const kApplicationId = "corvaplexine.Settings";

const std::vector<OptionRow>& SettingsTable()
{
    static const std::vector<OptionRow> table = {
        kSeedRow,
        kFramesRow,
        {"--help", OptionKind::Flag, 0, 0, nullptr, "print these lines and exit"},
        {"--version", OptionKind::Flag, 0, 0, nullptr, "print the version and exit"},
    };
    return table;
}

// The translations, where the program's own installation keeps them:
// share/locale beside the program's folder (/usr/share/locale for
// /usr/bin), so that a copy in a folder of its own finds its own.
void BindTranslations()
{
    const std::string folder = OwnFolder();
    const std::string locale = folder.empty() ? kLocaleFolder : folder.substr(0, folder.rfind('/')) + "/share/locale";
    bindtextdomain(GETTEXT_PACKAGE, locale.c_str());
    bind_textdomain_codeset(GETTEXT_PACKAGE, "UTF-8");
    textdomain(GETTEXT_PACKAGE);
}

void OnActivate(GtkApplication* application, gpointer data)
{
    // A second start shows the window that is open.
    if (GtkWindow* open = gtk_application_get_active_window(application)) {
        gtk_window_present(open);
        return;
    }
    OpenSettingsWindow(application, *static_cast<PreviewOptions*>(data));
}

}  // namespace

int main(int argc, char* argv[])
{
    std::setlocale(LC_ALL, "");
    BindTranslations();

    std::vector<OptionValue> values;
    const std::string usage = UsageLine(kProgram, SettingsTable()) + "\n" + UserSettingsHelp();
    if (const std::optional<int> code = OpenProgram(kProgram, usage, SettingsTable(), argc, argv, values)) return *code;
    PreviewOptions options{GivenSeed(values), GivenFrames(values)};

    AdwApplication* application = adw_application_new(kApplicationId, G_APPLICATION_DEFAULT_FLAGS);
    g_signal_connect(application, "activate", G_CALLBACK(OnActivate), &options);
    char* own[] = {argv[0], nullptr};
    const int code = g_application_run(G_APPLICATION(application), 1, own);
    g_object_unref(application);
    return code;
}
