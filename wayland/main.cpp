// corvaplexine-wayland: the cloth full screen on every output of a Wayland
// compositor, or in a window of its own, with the settings of the user's
// settings file and the options over them. Exit codes: 0 when ended by input,
// a signal or the compositor's close; 1 when the compositor cannot be used
// or goes away; 2 for bad input. A saver started while another shows in
// the same session ends at once with 0.
#include "wayland/connection.h"
#include "wayland/frame_loop.h"
#include "wayland/one_saver.h"
#include "wayland/outputs.h"
#include "saver/logic/carried_settings.h"
#include "saver/logic/program_opening.h"
#include "wayland/program_options.h"
#include "wayland/seat_input.h"
#include "posix/stop_signals.h"
#include "posix/user_settings.h"
#include "wayland/view.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

const char* const kProgram = "corvaplexine-wayland";

}  // namespace

int main(int argc, char* argv[])
{
    // First, so that a signal during start-up still ends the saver cleanly.
    if (!InstallStopSignals()) return FailProgram(kProgram, 1, "cannot set up the stop signals");

    std::vector<OptionValue> values;
    const std::vector<OptionRow>& table = ProgramTable();
    const std::string usage = UsageLine(kProgram, table) +
                              "\nEach option is also taken with one dash, as X programs spell them: -speed 50.\n" +
                              UserSettingsHelp();
    if (const std::optional<int> code = OpenProgram(kProgram, usage, table, argc, argv, values)) return *code;
    const ProgramOptions options = ReadProgramOptions(values);
    // The settings file first, then the options over it.
    ReadWindowsSettingsFile(ReadUserSettings());
    OverrideSettings(values);

    // Another saver already shows: this one is not needed.
    if (!options.window && !TakeSessionLock()) return 0;

    g_coverOutputs = !options.window;
    g_endOnInput = !options.window;
    std::string error;
    if (!Connect(error)) {
        Disconnect();
        return FailProgram(kProgram, 1, error);
    }
    std::unique_ptr<View> window;
    if (options.window) window = OpenView(nullptr);
    const bool ran = RunFrameLoop(options, error);
    CloseView(window);
    Disconnect();
    return ran ? 0 : FailProgram(kProgram, 1, error);
}
