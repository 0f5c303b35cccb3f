#include "wayland/frame_loop.h"

#include "saver/logic/animation.h"
#include "wayland/connection.h"
#include "wayland/globals.h"
#include "wayland/outputs.h"
#include "saver/logic/pixel_cloth.h"
#include "wayland/seat_input.h"
#include "wayland/shm_buffers.h"
#include "posix/stop_signals.h"
#include "posix/tick_clock.h"
#include "wayland/view.h"

#include <wayland-client.h>

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <string>

namespace {

bool Ended()
{
    return StopRequested() || g_inputEnded || g_viewClosed;
}

// The cloth's size: that of the largest configured view, in device pixels,
// each side on its own. 0 x 0 while none is configured. The core's state is
// process-wide, so there is one cloth (pixel_cloth.h), drawn once a tick;
// every view shows its top-left part, and the largest the whole of it.
void WantedClothSize(int& width, int& height)
{
    width = height = 0;
    for (const View* view : g_views) {
        if (!view->configured) continue;
        width = std::max(width, FrameSide(DeviceWidth(*view)));
        height = std::max(height, FrameSide(DeviceHeight(*view)));
    }
}

// True when the compositor wants a picture from some view: its last frame
// callback has come.
bool SomeViewWaits()
{
    return std::any_of(g_views.begin(), g_views.end(),
                       [](const View* view) { return view->configured && !view->frame; });
}

// Sleeps until the compositor sends something, a stop signal arrives or the
// deadline passes, then reads what the compositor sent. False when the
// connection failed.
bool WaitForEvents(const TickClock::time_point* deadline)
{
    while (wl_display_prepare_read(g_display) != 0)
        if (wl_display_dispatch_pending(g_display) < 0) return false;
    if (wl_display_flush(g_display) < 0 && errno != EAGAIN) {
        wl_display_cancel_read(g_display);
        return false;
    }
    if (AwaitServer(wl_display_get_fd(g_display), deadline) & (POLLIN | POLLHUP | POLLERR))
        return wl_display_read_events(g_display) == 0;
    wl_display_cancel_read(g_display);
    return true;
}

}  // namespace

bool RunFrameLoop(const ProgramOptions& options, std::string& error)
{
    // A stop is heard between the relaxation steps of every start-up.
    g_startUpInterrupted = StopRequested;
    TickClock::time_point deadline = FirstTickDeadline();
    int ticks = 0;  // since the cloth's last start
    unsigned frameNumber = 0;  // the cloth's latest frame, counted over every start and tick
    error.clear();
    while (!Ended()) {
        if (wl_display_dispatch_pending(g_display) < 0) {
            error = ConnectionError();
            break;
        }
        if (Ended()) break;

        ScaleWindows();
        int width = 0, height = 0;
        WantedClothSize(width, height);
        if (width > 0 && (width != g_clothWidth || height != g_clothHeight)) {
            if (!StartPixelCloth(width, height, options.seed ? *options.seed : ClockSeed(), kShmPixelFormat)) {
                error = "not enough memory for a frame of " + std::to_string(width) + "x" + std::to_string(height);
                break;
            }
            ++frameNumber;
            ticks = 0;
            deadline = FirstTickDeadline();
            continue;
        }
        const ClothFrame latest = {g_clothPixels, g_clothWidth, g_clothHeight, frameNumber};
        for (View* view : g_views) {
            if (!view->configured) continue;
            if (!FitBuffers(*view, error)) break;
            PresentView(*view, latest);
        }
        if (!error.empty()) break;

        const bool advancing = g_clothPixels && (!options.frames || ticks < *options.frames);
        const bool waiting = advancing && SomeViewWaits();
        if (waiting && TickClock::now() >= deadline) {
            TickPixelCloth();
            ++frameNumber;
            ++ticks;
            deadline = NextTickDeadline(deadline, TickClock::now());
            continue;
        }
        if (!WaitForEvents(waiting ? &deadline : nullptr)) {
            error = ConnectionError();
            break;
        }
    }
    ReleasePixelCloth();
    return error.empty();
}
