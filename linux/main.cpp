// corvaplexine: the cloth as an xscreensaver display mode, or in a window of
// its own. Exit codes: 0 when ended by a signal, the window manager or the
// window's destruction; 1 when the X server cannot be used; 2 for bad input.
#include "escape_controls.h"
#include "frame_loop.h"
#include "program_options.h"
#include "stop_signals.h"
#include "version.h"
#include "where_to_draw.h"
#include "x_window.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Messages may echo arguments, window ids and display names as given.
int Fail(int code, const std::string& message)
{
    std::fprintf(stderr, "corvaplexine: %s\n", EscapeControls(message).c_str());
    return code;
}

}  // namespace

int main(int argc, char* argv[])
{
    // First, so that a signal during start-up still ends the saver cleanly.
    if (!InstallStopSignals()) return Fail(1, "cannot set up the stop signals");

    ProgramOptions options;
    std::string error;
    if (!ParseProgramOptions(argc, argv, options, error)) return Fail(2, error);
    if (options.help) {
        std::printf("%s\n", ProgramUsage().c_str());
        return 0;
    }
    if (options.version) {
        std::printf("corvaplexine %s\n", CORVAPLEXINE_VERSION);
        return 0;
    }
    WhereToDraw where;
    const char* windowId = options.windowId ? options.windowId->c_str() : nullptr;
    if (!ChooseWhereToDraw(windowId, std::getenv("XSCREENSAVER_WINDOW"), options.root, where, error))
        return Fail(2, error);
    ApplySettingOptions(options.values);

    Display* display = OpenDisplay(error);
    if (!display) return Fail(1, error);
    SaverWindow saver;
    if (!PrepareWindow(display, where, options.width, options.height, saver, error)) {
        XCloseDisplay(display);
        return Fail(2, error);
    }
    const int code = RunFrameLoop(saver, RunSettings{options.seed, options.frames});
    CloseWindow(saver);
    return code;
}
