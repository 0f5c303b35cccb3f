// corvaplexine: the cloth as an xscreensaver display mode, or in a window of
// its own. Exit codes: 0 when ended by a signal, the window manager or the
// window's destruction; 1 when the X server cannot be used or is lost; 2 for
// bad input.
#include "x11/frame_loop.h"
#include "saver/logic/program_opening.h"
#include "x11/program_options.h"
#include "posix/stop_signals.h"
#include "x11/where_to_draw.h"
#include "x11/x_window.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

const char* const kProgram = "corvaplexine";

// Messages may echo arguments, window ids and display names as given:
// FailProgram escapes them.
int Fail(int code, const std::string& message)
{
    return FailProgram(kProgram, code, message);
}

// Xlib calls this when the connection to the server is lost, and would
// print its own lines and exit after it returns: the program says it in
// its one line instead, and ends.
int ServerLost(Display* display)
{
    std::exit(Fail(1, std::string("lost the connection to the X server '") + DisplayString(display) + "'"));
}

}  // namespace

int main(int argc, char* argv[])
{
    // First, so that a signal during start-up still ends the saver cleanly.
    if (!InstallStopSignals()) return Fail(1, "cannot set up the stop signals");

    std::vector<OptionValue> values;
    const std::vector<OptionRow>& table = ProgramTable();
    if (const std::optional<int> code = OpenProgram(kProgram, UsageLine(kProgram, table), table, argc, argv, values))
        return *code;
    ProgramOptions options;
    std::string error;
    if (!ReadProgramOptions(values, options, error)) return Fail(2, error);
    WhereToDraw where;
    const char* windowId = options.windowId ? options.windowId->c_str() : nullptr;
    if (!ChooseWhereToDraw(windowId, std::getenv("XSCREENSAVER_WINDOW"), options.root, where, error))
        return Fail(2, error);
    ApplySettingOptions(values);

    Display* display = OpenDisplay(error);
    if (!display) return Fail(1, error);
    XSetIOErrorHandler(ServerLost);
    SaverWindow saver;
    if (!PrepareWindow(display, where, options.geometry, saver, error)) {
        XCloseDisplay(display);
        return Fail(2, error);
    }
    std::string failure;
    const int code = RunFrameLoop(saver, options, failure);
    CloseWindow(saver);
    return failure.empty() ? code : Fail(code, failure);
}
