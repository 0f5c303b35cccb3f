#include "x11/frame_loop.h"

#include "saver/logic/animation.h"
#include "x11/frame_buffer.h"
#include "posix/stop_signals.h"
#include "posix/tick_clock.h"

#include <unistd.h>

#include <memory>
#include <string>

namespace {

// The seed of a start that is not given one. xscreensaver starts one saver
// for each screen, all at once: the clock in whole seconds alone, as the
// Windows saver takes it (there one process covers every screen), would
// give them all the same cloth. So the process id times 0x9E3779B9 (2^32
// over the golden ratio) is added, modulo 2^32. The odd factor spreads
// nearby ids far apart, so that savers started a second or a few apart,
// with ids a few apart, do not meet on one seed either; and as it is odd,
// two ids differ in the seed's low bits, which the random source's draws
// depend on.
unsigned ClockAndProcessSeed()
{
    return ClockSeed() + static_cast<unsigned>(getpid()) * 0x9E3779B9u;
}

// What one start at one window size makes.
struct Frame {
    std::unique_ptr<FrameBuffer> buffer;
    int ticks = 0;  // steps taken since the start
};

// What the window's events asked for since they were last read.
struct Requests {
    bool expose = false;
    bool close = false;
    int width = 0;  // the latest size the window was given
    int height = 0;
};

// Frees what StartFrame made: before a start at a new size, and at the end.
void ReleaseFrame(Frame& frame)
{
    ReleaseAnimation();
    frame.buffer.reset();
    frame.ticks = 0;
}

// Builds the frame for a window of this size, at most kMaxFrameSide on a
// side, and draws and puts its first picture, as the Windows saver does at
// window creation. A stop during the start-up ends it before any picture.
bool StartFrame(const SaverWindow& saver, const ProgramOptions& options, int windowWidth, int windowHeight,
                Frame& frame, std::string& error)
{
    const int width = FrameSide(windowWidth);
    const int height = FrameSide(windowHeight);
    frame.buffer = CreateFrameBuffer(ChooseDrawPath(saver.display, saver.depth), saver, width, height, error);
    if (!frame.buffer) return false;
    StartAnimation(frame.buffer->Surface(), options.seed ? *options.seed : ClockAndProcessSeed(), width, height);
    if (StopRequested()) return true;
    PaintFrame();
    frame.buffer->Show(saver);
    return true;
}

void ReadEvents(const SaverWindow& saver, Requests& requests)
{
    while (XPending(saver.display) > 0) {
        XEvent event;
        XNextEvent(saver.display, &event);
        switch (event.type) {
        case Expose:
            requests.expose = true;
            break;
        case ConfigureNotify:
            if (event.xconfigure.window == saver.window) {
                requests.width = event.xconfigure.width;
                requests.height = event.xconfigure.height;
            }
            break;
        case DestroyNotify:
            requests.close = requests.close || event.xdestroywindow.window == saver.window;
            break;
        case ClientMessage:
            requests.close = requests.close || (saver.own && static_cast<Atom>(event.xclient.data.l[0]) ==
                                                                 saver.deleteWindow);
            break;
        }
    }
}

// The timer tick: one step, one paint and the put.
void Tick(const SaverWindow& saver, Frame& frame)
{
    TickAnimation();
    frame.buffer->Show(saver);
    ++frame.ticks;
}

}  // namespace

int RunFrameLoop(const SaverWindow& saver, const ProgramOptions& options, std::string& error)
{
    Display* display = saver.display;
    // A stop is heard between the relaxation steps of every start-up, which
    // at the largest sizes take seconds.
    g_startUpInterrupted = StopRequested;
    Frame frame;
    int width = saver.width, height = saver.height;
    bool ok = StartFrame(saver, options, width, height, frame, error);
    TickClock::time_point deadline = FirstTickDeadline();
    Requests requests{false, false, width, height};

    while (ok && !StopRequested() && !WindowGone() && !XFailed()) {
        ReadEvents(saver, requests);
        if (requests.close || StopRequested() || WindowGone() || XFailed()) break;
        if (requests.width != width || requests.height != height) {
            width = requests.width;
            height = requests.height;
            ReleaseFrame(frame);
            ok = StartFrame(saver, options, width, height, frame, error);
            deadline = FirstTickDeadline();
            requests.expose = false;
            continue;
        }
        const bool advancing = !options.frames || frame.ticks < *options.frames;
        const TickClock::time_point now = TickClock::now();
        if (advancing && now >= deadline) {
            Tick(saver, frame);
            deadline = NextTickDeadline(deadline, now);
            requests.expose = false;
            continue;
        }
        if (requests.expose) {
            frame.buffer->Show(saver);
            requests.expose = false;
            continue;
        }
        AwaitServer(ConnectionNumber(display), advancing ? &deadline : nullptr);
    }

    ReleaseFrame(frame);
    return ok && !XFailed() ? 0 : 1;
}
