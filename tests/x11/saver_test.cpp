// corvaplexine end to end on a virtual X server of each test's own: where it
// draws, what it draws, how it ends, and that no shared-memory segment
// outlives it.
// gtest first: Xlib's None and Bool macros would break its headers.
#include <gtest/gtest.h>

#include "saver/logic/animation.h"
#include "tests/posix/child_process.h"
#include "x11/frame_loop.h"
#include "x11/program_options.h"
#include "saver/logic/settings.h"
#include "tests/x11/shm_segments.h"
#include "tests/posix/wait_for.h"
#include "tests/x11/window_pictures.h"
#include "tests/x11/x_server.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <netinet/in.h>
#include <poll.h>
#include <sys/shm.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const double kPatience = 60;  // seconds; a loaded machine does not outlast it
const int kScreenWidth = 640;
const int kScreenHeight = 480;
// Screens of each way of drawing: 32-bit pixels go as an image, 16-bit ones
// through the server.
const int kDrawingDepths[] = {24, 16};

std::string Hex(unsigned long id)
{
    char text[32];
    std::snprintf(text, sizeof text, "0x%lx", id);
    return text;
}

// The state letter of a process in /proc: R, S, T (stopped) and so on.
char ProcessState(pid_t process)
{
    std::ifstream file("/proc/" + std::to_string(process) + "/stat");
    std::string line;
    std::getline(file, line);
    const std::size_t name = line.rfind(')');
    return name == std::string::npos || name + 2 >= line.size() ? '?' : line[name + 2];
}

// Enough colours that it is the cloth, not a cleared or one-colour window.
bool ShowsCloth(const Picture& picture)
{
    return CountColours(picture) >= 20;
}

// An X error on the test's own connection fails the test instead of ending
// the process, as Xlib's default handler would, before the server is stopped.
int ReportXError(Display*, XErrorEvent* event)
{
    ADD_FAILURE() << "X error " << static_cast<int>(event->error_code) << " on request "
                  << static_cast<int>(event->request_code);
    return 0;
}

class SaverTest : public testing::Test {
protected:
    void SetUp() override { Connect(std::make_unique<VirtualDisplay>(kScreenWidth, kScreenHeight)); }

    void TearDown() override
    {
        if (display_) XCloseDisplay(display_);
    }

    // Uses this server from now on.
    void Connect(std::unique_ptr<VirtualDisplay> server)
    {
        if (display_) XCloseDisplay(display_);
        server_ = std::move(server);
        ASSERT_FALSE(server_->Name().empty()) << "Xvfb did not start";
        display_ = XOpenDisplay(server_->Name().c_str());
        ASSERT_NE(display_, nullptr);
        XSetErrorHandler(ReportXError);
    }

    std::unique_ptr<ChildProcess> StartSaver(const std::vector<std::string>& args,
                                             const std::vector<std::pair<std::string, const char*>>& environment = {})
    {
        return std::make_unique<ChildProcess>(SAVER_PROGRAM, args, server_->Name(), environment);
    }

    Window Root() const { return DefaultRootWindow(display_); }

    // A server of this depth from now on, unless this one is.
    void UseDepth(int depth)
    {
        if (DefaultDepth(display_, DefaultScreen(display_)) != depth)
            Connect(std::make_unique<VirtualDisplay>(kScreenWidth, kScreenHeight, std::vector<std::string>{}, depth));
    }

    // A mapped black window of the test's own.
    Window MakeWindow(int width, int height)
    {
        const int screen = DefaultScreen(display_);
        Window window = XCreateSimpleWindow(display_, Root(), 0, 0, width, height, 0, BlackPixel(display_, screen),
                                            BlackPixel(display_, screen));
        XMapWindow(display_, window);
        XSync(display_, False);
        return window;
    }

    // Whether the window is still a child of the root.
    bool IsTopLevel(Window window)
    {
        Window rootReturn, parent, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display_, Root(), &rootReturn, &parent, &children, &count)) return false;
        const bool found = std::find(children, children + count, window) != children + count;
        if (children) XFree(children);
        return found;
    }

    // The saver's own top-level window, once it is mapped: named before it
    // is, it cannot be read back until then.
    Window FindOwnWindow()
    {
        Window found = 0;
        WaitFor(kPatience, [&] {
            found = 0;
            Window rootReturn, parent, *children = nullptr;
            unsigned count = 0;
            if (!XQueryTree(display_, Root(), &rootReturn, &parent, &children, &count)) return false;
            for (unsigned i = 0; i < count && !found; ++i) {
                char* name = nullptr;
                if (XFetchName(display_, children[i], &name) && name) {
                    if (std::string(name) == "Corvaplexine") found = children[i];
                    XFree(name);
                }
            }
            if (children) XFree(children);
            XWindowAttributes attributes;
            return found != 0 && XGetWindowAttributes(display_, found, &attributes) &&
                   attributes.map_state == IsViewable;
        });
        return found;
    }

    bool WaitForCloth(Window window)
    {
        return WaitFor(kPatience, [&] { return ShowsCloth(CaptureWindow(display_, window)); });
    }

    // The frame tool's picture for these arguments.
    Picture FrameToolPicture(const std::vector<std::string>& frameArgs)
    {
        const std::string png = testing::TempDir() + "corvaplexine-expected-" + std::to_string(getpid()) + ".png";
        std::vector<std::string> args = frameArgs;
        args.insert(args.end(), {"--output", png});
        ChildProcess tool(FRAME_TOOL, args, server_->Name());
        EXPECT_EQ(tool.WaitForExit(kPatience), 0) << tool.ErrorOutput();
        const Picture picture = ReadPng(png);
        std::remove(png.c_str());
        EXPECT_FALSE(picture.pixels.empty());
        return picture;
    }

    // Waits until the window shows exactly the frame tool's picture for these
    // arguments; the last difference goes to difference.
    bool WaitForFrameToolPicture(Window window, const std::vector<std::string>& frameArgs, long& difference)
    {
        const int screen = DefaultScreen(display_);
        const Picture expected =
            AsShownOn(FrameToolPicture(frameArgs), DefaultVisual(display_, screen), DefaultDepth(display_, screen));
        return WaitFor(kPatience, [&] {
            difference = DifferentPixels(CaptureWindow(display_, window), expected);
            return difference == 0;
        });
    }

    std::unique_ptr<VirtualDisplay> server_;
    Display* display_ = nullptr;
};

// Ending must free every segment: the server detaches when we go, and the
// segment was marked for removal once both had attached it.
void ExpectNoSegmentLeft(pid_t saver)
{
    EXPECT_TRUE(WaitFor(kPatience, [&] { return SegmentsCreatedBy(saver).empty(); }))
        << SegmentsCreatedBy(saver).size() << " shared-memory segments left";
}

// While it runs, the image lives in a segment already marked for removal.
void ExpectMarkedSegments(pid_t saver)
{
    const std::vector<SharedSegment> segments = SegmentsCreatedBy(saver);
    ASSERT_FALSE(segments.empty()) << "no shared-memory image";
    for (const SharedSegment& segment : segments) {
        EXPECT_TRUE(segment.markedForRemoval) << "segment " << segment.id;
        EXPECT_EQ(segment.attachments, 2) << "segment " << segment.id;
    }
}

TEST_F(SaverTest, DrawsManyColoursIntoTheRootWindowAndMoves)
{
    auto saver = StartSaver({"--root"});
    ASSERT_TRUE(WaitForCloth(Root())) << saver->ErrorOutput();
    const Picture first = CaptureWindow(display_, Root());
    EXPECT_EQ(first.width, kScreenWidth);
    // Motion: a later picture differs in a good share of its pixels.
    EXPECT_TRUE(WaitFor(kPatience, [&] {
        return DifferentPixels(first, CaptureWindow(display_, Root())) > kScreenWidth * kScreenHeight / 20;
    }));
    ExpectMarkedSegments(saver->Id());
    saver->Signal(SIGTERM);
    EXPECT_EQ(saver->WaitForExit(kPatience), 0);
    EXPECT_EQ(saver->ErrorOutput(), "");
}

struct WindowChoiceCase {
    const char* what;
    bool idOption;        // --window-id names the target
    bool hexId;           // in 0x-hex, else decimal
    const char* flag;     // the spelling of --window-id
    bool environment;     // XSCREENSAVER_WINDOW names a window
    bool environmentIsDecoy;  // ... a second window, which must stay black
    bool root;            // --root given too
};

TEST_F(SaverTest, DrawsIntoTheWindowItIsGiven)
{
    const WindowChoiceCase cases[] = {
        {"--window-id in decimal", true, false, "--window-id", false, false, false},
        {"-window-id in hex", true, true, "-window-id", false, false, false},
        {"XSCREENSAVER_WINDOW in hex wins over --root", false, true, "", true, false, true},
        {"XSCREENSAVER_WINDOW in decimal", false, false, "", true, false, false},
        {"--window-id wins over XSCREENSAVER_WINDOW", true, true, "--window-id", true, true, false},
    };
    for (const WindowChoiceCase& k : cases) {
        SCOPED_TRACE(k.what);
        const Window target = MakeWindow(200, 150);
        const Window decoy = MakeWindow(50, 40);
        XMoveWindow(display_, decoy, 300, 300);
        XSync(display_, False);
        const std::string id = k.hexId ? Hex(target) : std::to_string(target);
        std::vector<std::string> args;
        if (k.idOption) args = {k.flag, id};
        if (k.root) args.push_back("--root");
        const std::string environmentId = k.environmentIsDecoy ? Hex(decoy) : id;
        std::vector<std::pair<std::string, const char*>> environment;
        if (k.environment) environment.push_back({"XSCREENSAVER_WINDOW", environmentId.c_str()});

        auto saver = StartSaver(args, environment);
        EXPECT_TRUE(WaitForCloth(target)) << saver->ErrorOutput();
        EXPECT_EQ(CountColours(CaptureWindow(display_, decoy)), 1);
        // The root, outside the two windows, stays black.
        const Picture root = CaptureWindow(display_, Root());
        EXPECT_EQ(root.pixels[static_cast<std::size_t>(kScreenHeight - 1) * kScreenWidth + kScreenWidth - 1], 0u);
        saver->Signal(SIGTERM);
        EXPECT_EQ(saver->WaitForExit(kPatience), 0);
        XDestroyWindow(display_, target);
        XDestroyWindow(display_, decoy);
        XSync(display_, False);
    }
}

TEST_F(SaverTest, EachStopSignalEndsItWithZeroAndNoSegmentLeft)
{
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        auto saver = StartSaver({"--root"});
        ASSERT_TRUE(WaitForCloth(Root())) << saver->ErrorOutput();
        const auto sent = std::chrono::steady_clock::now();
        saver->Signal(signal);
        EXPECT_EQ(saver->WaitForExit(kPatience), 0);
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - sent).count();
        std::printf("%s: ended %.3f s after the signal\n", strsignal(signal), took);
        EXPECT_EQ(saver->ErrorOutput(), "");
        ExpectNoSegmentLeft(saver->Id());
        // Clear the root for the next case's check.
        XClearWindow(display_, Root());
        XSync(display_, False);
    }
}

// A server that stops answering keeps the saver waiting inside Xlib, which
// goes back to its wait after the signal's handler; the stop must still end
// it, with 0. Once the server goes on, it lets go of the segment it held,
// which was marked for removal: nothing is left. Both ways of drawing: the
// image on a 24-bit screen, the server on a 16-bit one.
TEST_F(SaverTest, AStopEndsItWhileTheServerDoesNotAnswer)
{
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"while it advances", {"--root"}},
        {"showing its last frame", {"--root", "--seed", "4", "--frames", "1"}},
    };
    for (const int depth : kDrawingDepths) {
        for (const auto& [what, args] : cases) {
            SCOPED_TRACE(testing::Message() << what << ", depth " << depth);
            UseDepth(depth);
            const pid_t server = server_->ServerProcess();
            auto saver = StartSaver(args);
            ASSERT_TRUE(WaitForCloth(Root())) << saver->ErrorOutput();
            ASSERT_EQ(kill(server, SIGSTOP), 0);
            const bool stopped = WaitFor(kPatience, [&] { return ProcessState(server) == 'T'; });
            saver->Signal(SIGTERM);
            const std::optional<int> code = saver->WaitForExit(kPatience);
            kill(server, SIGCONT);
            EXPECT_TRUE(stopped) << "the server did not stop";
            EXPECT_EQ(code, 0) << "not ended " << kPatience << " s after the signal";
            EXPECT_EQ(saver->ErrorOutput(), "");
            ExpectNoSegmentLeft(saver->Id());
            XClearWindow(display_, Root());
            XSync(display_, False);
        }
    }
}

// A display's port on this machine where a listener takes the connection
// and never answers. Empty if no port from 6100 on could be had.
class SilentServer {
public:
    SilentServer()
    {
        for (int number = 100; number < 200 && listener_ < 0; ++number) {
            const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_in address = {};
            address.sin_family = AF_INET;
            address.sin_port = htons(static_cast<std::uint16_t>(6000 + number));
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && listen(fd, 4) == 0) {
                listener_ = fd;
                name_ = "127.0.0.1:" + std::to_string(number);
            } else {
                close(fd);
            }
        }
    }
    ~SilentServer()
    {
        if (client_ >= 0) close(client_);
        if (listener_ >= 0) close(listener_);
    }
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

    const std::string& Name() const { return name_; }

    // True once a client has connected and sent its opening request, which
    // will have no answer.
    bool Asked()
    {
        if (client_ < 0) {
            pollfd p = {listener_, POLLIN, 0};
            if (poll(&p, 1, 0) == 1) client_ = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        }
        pollfd p = {client_, POLLIN, 0};
        return client_ >= 0 && poll(&p, 1, 0) == 1;
    }

private:
    int listener_ = -1;
    int client_ = -1;
    std::string name_;
};

TEST(SaverStartUpTest, AStopEndsItWhileTheServerDoesNotAnswerItsOpening)
{
    SilentServer server;
    ASSERT_FALSE(server.Name().empty()) << "no free port for a display";
    ChildProcess saver(SAVER_PROGRAM, {"--root"}, server.Name());
    ASSERT_TRUE(WaitFor(kPatience, [&] { return server.Asked(); })) << saver.ErrorOutput();
    saver.Signal(SIGTERM);
    EXPECT_EQ(saver.WaitForExit(kPatience), 0) << "not ended " << kPatience << " s after the signal";
    EXPECT_EQ(saver.ErrorOutput(), "");
    ExpectNoSegmentLeft(saver.Id());
}

enum class Ending { DestroyGivenWindow, DestroyOwnWindow, CloseFromWindowManager };

TEST_F(SaverTest, EndsWithZeroWhenItsWindowGoes)
{
    const std::pair<const char*, Ending> cases[] = {
        {"the given window is destroyed", Ending::DestroyGivenWindow},
        {"its own window is destroyed", Ending::DestroyOwnWindow},
        {"the window manager closes its own window", Ending::CloseFromWindowManager},
    };
    for (const int depth : kDrawingDepths) {
        for (const auto& k : cases) {
            SCOPED_TRACE(testing::Message() << k.first << ", depth " << depth);
            UseDepth(depth);
            Window window = 0;
            std::unique_ptr<ChildProcess> saver;
            if (k.second == Ending::DestroyGivenWindow) {
                window = MakeWindow(300, 200);
                saver = StartSaver({"--window-id", Hex(window)});
            } else {
                saver = StartSaver({"--geometry", "300x200"});
                window = FindOwnWindow();
                ASSERT_NE(window, 0u) << saver->ErrorOutput();
            }
            ASSERT_TRUE(WaitForCloth(window)) << saver->ErrorOutput();
            if (k.second == Ending::CloseFromWindowManager) {
                XEvent event = {};
                event.xclient.type = ClientMessage;
                event.xclient.window = window;
                event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
                event.xclient.format = 32;
                event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
                event.xclient.data.l[1] = CurrentTime;
                XSendEvent(display_, window, False, NoEventMask, &event);
            } else {
                XDestroyWindow(display_, window);
            }
            XSync(display_, False);
            EXPECT_EQ(saver->WaitForExit(kPatience), 0);
            EXPECT_EQ(saver->ErrorOutput(), "") << "no X error is printed";
            ExpectNoSegmentLeft(saver->Id());
        }
    }
}

TEST_F(SaverTest, KilledWithSignalNineLeavesNoSegment)
{
    auto saver = StartSaver({"--root"});
    ASSERT_TRUE(WaitForCloth(Root())) << saver->ErrorOutput();
    ExpectMarkedSegments(saver->Id());
    saver->Signal(SIGKILL);
    saver->WaitForExit(kPatience);
    ExpectNoSegmentLeft(saver->Id());
}

// The gap between making the segment and the server's attaching it: the
// saver stops itself there (XShmAttach, preloaded) and is killed. The
// segment was marked for removal before the server heard of it, so the
// kernel frees it with the process.
TEST_F(SaverTest, KilledWhileTheServerAttachesItsSegmentLeavesNone)
{
    // The preloaded library comes before the sanitizer's runtime, which is allowed here.
    auto saver =
        StartSaver({"--root"}, {{"LD_PRELOAD", SHM_ATTACH_STOPPER}, {"ASAN_OPTIONS", "verify_asan_link_order=0"}});
    ASSERT_TRUE(WaitFor(kPatience, [&] { return ProcessState(saver->Id()) == 'T'; })) << saver->ErrorOutput();
    const std::vector<SharedSegment> held = SegmentsCreatedBy(saver->Id());
    ASSERT_EQ(held.size(), 1u);
    EXPECT_EQ(held[0].attachments, 1) << "the server has not attached it yet";
    saver->Signal(SIGKILL);
    saver->WaitForExit(kPatience);
    ExpectNoSegmentLeft(saver->Id());
    // One left behind by a fault is removed here, not kept until the next boot.
    for (const SharedSegment& segment : SegmentsCreatedBy(saver->Id())) shmctl(segment.id, IPC_RMID, nullptr);
}

struct BadInputCase {
    std::vector<std::string> args;
    const char* environmentWindow;  // XSCREENSAVER_WINDOW, or null
    const char* message;            // the line starts "corvaplexine: " and holds this
};

TEST_F(SaverTest, BadInputGivesExitTwoAndOneLine)
{
    const BadInputCase cases[] = {
        {{"--sped", "5"}, nullptr, "unknown argument '--sped' (see --help)"},
        {{"--speed"}, nullptr, "--speed needs a value"},
        {{"--speed", "fast"}, nullptr, "--speed wants a whole number, not 'fast'"},
        {{"--color", "1.5"}, nullptr, "--color wants a whole number, not '1.5'"},
        {{"--size", "101"}, nullptr, "--size must be from 6 to 100 (0 to 5 count as 6), not 101"},
        {{"-size", "-1"}, nullptr, "--size must be from 6 to 100 (0 to 5 count as 6), not -1"},
        {{"--roll", "-1"}, nullptr, "--roll must be from 0 to 100, not -1"},
        {{"--seed", "4294967296"}, nullptr, "--seed must be from 0 to 4294967295"},
        {{"--frames", "many"}, nullptr, "--frames wants a whole number"},
        {{"--geometry", "640"}, nullptr, "--geometry wants WIDTHxHEIGHT"},
        {{"--geometry", "0x480"}, nullptr, "--geometry wants WIDTHxHEIGHT"},
        {{"--window-id", "window"}, nullptr, "--window-id wants a window id in decimal or 0x-hex, not 'window'"},
        {{"--window-id", "0x1ffff00"}, nullptr, "no window 0x1ffff00 on this display"},
        {{"--root"}, "0xzz", "XSCREENSAVER_WINDOW is not a window id in decimal or 0x-hex: '0xzz'"},
        {{}, "33554176", "no window 0x1ffff00 on this display"},
        {{"--geometry", "4294967396x100"}, nullptr, "each side from 1 to 16384 and X and Y from 0 to 32767, not '4294967396x100'"},
        {{"--window-id", "1\n2"}, nullptr, "--window-id wants a window id in decimal or 0x-hex, not '1\\n2'"},
        {{"--speed\n5"}, nullptr, "unknown argument '--speed\\n5'"},
        {{"--speed", "\xc2\x9b" "2J"}, nullptr, "--speed wants a whole number, not '\\u009b2J'"},
        {{"--window-id", "\xe2\x80\xae" "1"}, nullptr, "not '\\u202e1'"},
        {{"--window-id", "000000000000000000000000033554176"}, nullptr, "no window 0x1ffff00 on this display"},
        {{"--window-id", "INPUT-ONLY"}, nullptr, "is InputOnly and cannot be drawn on"},
    };
    // The window that INPUT-ONLY stands for.
    const Window inputOnly =
        XCreateWindow(display_, Root(), 0, 0, 100, 100, 0, 0, InputOnly, CopyFromParent, 0, nullptr);
    XSync(display_, False);
    for (const BadInputCase& k : cases) {
        SCOPED_TRACE(k.message);
        std::vector<std::pair<std::string, const char*>> environment;
        if (k.environmentWindow) environment.push_back({"XSCREENSAVER_WINDOW", k.environmentWindow});
        std::vector<std::string> args = k.args;
        for (std::string& arg : args)
            if (arg == "INPUT-ONLY") arg = Hex(inputOnly);
        auto saver = StartSaver(args, environment);
        EXPECT_EQ(saver->WaitForExit(kPatience), 2);
        const std::string output = saver->ErrorOutput();
        EXPECT_EQ(output.rfind("corvaplexine: ", 0), 0u) << output;
        EXPECT_NE(output.find(k.message), std::string::npos) << output;
        EXPECT_EQ(output.find('\n'), output.size() - 1) << "one line: " << output;
    }
}

// The server goes away under it, drawing or showing its last frame: one
// line of its own, not Xlib's, and exit code 1.
TEST_F(SaverTest, LosingTheServerEndsItWithOneLine)
{
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"while it advances", {"--root"}},
        {"showing its last frame", {"--root", "--seed", "4", "--frames", "1"}},
    };
    for (const auto& [what, args] : cases) {
        SCOPED_TRACE(what);
        Connect(std::make_unique<VirtualDisplay>(kScreenWidth, kScreenHeight));
        auto saver = StartSaver(args);
        ASSERT_TRUE(WaitForCloth(Root())) << saver->ErrorOutput();
        // Our own connection goes first, lest its loss end this test.
        XCloseDisplay(display_);
        display_ = nullptr;
        ASSERT_EQ(kill(server_->ServerProcess(), SIGKILL), 0);
        EXPECT_EQ(saver->WaitForExit(kPatience), 1);
        EXPECT_EQ(saver->ErrorOutput(), "corvaplexine: lost the connection to the X server '" + server_->Name() + "'\n");
    }
}

// No server on the display it is given, or no display at all: one line
// that names it, or says that DISPLAY names none.
TEST_F(SaverTest, AServerThatCannotBeOpenedGivesExitOne)
{
    // A display number with no server: neither a socket nor a lock file.
    int number = 900;
    struct stat info;
    while (stat(("/tmp/.X11-unix/X" + std::to_string(number)).c_str(), &info) == 0 ||
           stat(("/tmp/.X" + std::to_string(number) + "-lock").c_str(), &info) == 0)
        ++number;
    const std::string name = ":" + std::to_string(number);
    const std::pair<const char*, std::string> cases[] = {
        {name.c_str(), "cannot open the X display '" + name + "'"},
        {nullptr, "cannot open the X display: DISPLAY is not set"},
        {"", "cannot open the X display: DISPLAY is not set"},
    };
    for (const auto& [display, message] : cases) {
        SCOPED_TRACE(display ? display : "DISPLAY unset");
        ChildProcess saver(SAVER_PROGRAM, {"--root"}, "", {{"DISPLAY", display}});
        EXPECT_EQ(saver.WaitForExit(kPatience), 1);
        EXPECT_EQ(saver.ErrorOutput(), "corvaplexine: " + message + "\n");
    }
}

// It draws TrueColor pixels only: a DirectColor screen, whose colormap would
// show every pixel black, is refused plainly.
TEST_F(SaverTest, AScreenItCannotDrawOnGivesExitOne)
{
    Connect(std::make_unique<VirtualDisplay>(kScreenWidth, kScreenHeight, std::vector<std::string>{"-cc", "5"}));
    ASSERT_EQ(DefaultVisual(display_, DefaultScreen(display_))->c_class, DirectColor);
    auto saver = StartSaver({"--root"});
    EXPECT_EQ(saver->WaitForExit(kPatience), 1);
    EXPECT_EQ(saver->ErrorOutput(), "corvaplexine: the window's visual is not TrueColor\n");
}

// On a depth-32 (ARGB) window, as a compositing manager shows it, every
// pixel is opaque and the colours are the frame tool's.
TEST_F(SaverTest, AnARGBWindowGetsOpaquePixels)
{
    XVisualInfo info;
    ASSERT_TRUE(XMatchVisualInfo(display_, DefaultScreen(display_), 32, TrueColor, &info)) << "no depth-32 visual";
    XSetWindowAttributes attributes = {};
    attributes.colormap = XCreateColormap(display_, Root(), info.visual, AllocNone);
    const Window window = XCreateWindow(display_, Root(), 0, 0, 320, 200, 0, 32, InputOutput, info.visual,
                                        CWColormap | CWBorderPixel | CWBackPixel, &attributes);
    XMapWindow(display_, window);
    XSync(display_, False);
    const std::vector<std::string> run = {"--seed", "8", "--frames", "3"};
    std::vector<std::string> args = {"--window-id", Hex(window)};
    args.insert(args.end(), run.begin(), run.end());
    auto saver = StartSaver(args);
    std::vector<std::string> frameArgs = {"--width", "320", "--height", "200"};
    frameArgs.insert(frameArgs.end(), run.begin(), run.end());
    long difference = -1;
    EXPECT_TRUE(WaitForFrameToolPicture(window, frameArgs, difference)) << difference << " pixels differ";

    XImage* image = XGetImage(display_, window, 0, 0, 320, 200, AllPlanes, ZPixmap);
    ASSERT_NE(image, nullptr);
    long seeThrough = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) seeThrough += (XGetPixel(image, x, y) >> 24) != 0xFF;
    XDestroyImage(image);
    EXPECT_EQ(seeThrough, 0) << "pixels not fully opaque";
    saver->Signal(SIGTERM);
    EXPECT_EQ(saver->WaitForExit(kPatience), 0);
    EXPECT_EQ(saver->ErrorOutput(), "");
    XFreeColormap(display_, attributes.colormap);
}

// --help: the usage line, then a line for each option that starts with it,
// the settings' with their range and default.
TEST_F(SaverTest, HelpAndVersion)
{
    ChildProcess help(SAVER_PROGRAM, {"--help"}, server_->Name());
    EXPECT_EQ(help.WaitForExit(kPatience), 0);
    std::istringstream lines(help.Output());
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line.rfind("usage: corvaplexine [--root]", 0), 0u) << line;
    for (const OptionRow& row : ProgramTable()) {
        ASSERT_TRUE(std::getline(lines, line)) << row.name;
        EXPECT_EQ(line.rfind(std::string("  ") + row.name + " ", 0), 0u) << line;
        if (row.setting) {
            const SettingInfo& setting = *row.setting;
            EXPECT_NE(line.find(std::to_string(setting.minimum) + " to " + std::to_string(setting.maximum)),
                      std::string::npos)
                << line;
            EXPECT_NE(line.find("; default " + std::to_string(setting.defaultValue)), std::string::npos) << line;
        } else
            EXPECT_GT(line.size(), 24u) << "no meaning: " << line;
    }
    EXPECT_FALSE(std::getline(lines, line)) << line;
    ChildProcess version(SAVER_PROGRAM, {"--version"}, server_->Name());
    EXPECT_EQ(version.WaitForExit(kPatience), 0);
    EXPECT_EQ(help.ErrorOutput() + version.ErrorOutput(), "");
}

struct FrameCase {
    const char* what;
    int width, height;
    std::vector<std::string> args;  // besides the size, for both programs
    bool sharedMemory;              // the server offers MIT-SHM
    int depth;                      // of the server's screen
    bool tcp = false;               // the saver reaches the server over TCP, on this machine
};

TEST_F(SaverTest, AfterItsFramesItShowsTheFrameToolsPicture)
{
    const FrameCase cases[] = {
        {"defaults, shared memory", 320, 200, {"--seed", "7", "--frames", "5"}, true, 24},
        {"odd size, extreme settings", 301, 157,
         {"--seed", "12345", "--frames", "9", "--speed", "100", "--color", "0", "--size", "9", "--line", "100",
          "--roll", "100"},
         true, 24},
        {"a Size below its minimum is clamped", 240, 180, {"--seed", "1", "--frames", "0", "--size", "2"}, true, 24},
        {"seed 0 is a seed like any other", 320, 200, {"--seed", "0", "--frames", "6"}, true, 24},
        {"without MIT-SHM, through XPutImage", 320, 200,
         {"--seed", "99", "--frames", "12", "--size", "30", "--line", "0"}, false, 24},
        {"10 bits a channel", 320, 200, {"--seed", "3", "--frames", "7", "--size", "15"}, true, 30},
        {"16 bits a pixel, drawn by the server", 320, 200, {"--seed", "21", "--frames", "8", "--size", "11"}, true,
         16},
        {"over TCP, through XPutImage although the server offers MIT-SHM", 320, 200,
         {"--seed", "99", "--frames", "12", "--size", "30", "--line", "0"}, true, 24, true},
    };
    for (const FrameCase& k : cases) {
        SCOPED_TRACE(k.what);
        if (!k.sharedMemory || k.depth != 24 || k.tcp) {
            std::vector<std::string> extra;
            if (!k.sharedMemory) extra = {"-extension", "MIT-SHM"};
            if (k.tcp) extra = {"-listen", "tcp"};
            Connect(std::make_unique<VirtualDisplay>(kScreenWidth, kScreenHeight, extra, k.depth));
            int opcode, event, error;
            ASSERT_EQ(XQueryExtension(display_, "MIT-SHM", &opcode, &event, &error) != 0, k.sharedMemory);
            ASSERT_EQ(DefaultDepth(display_, DefaultScreen(display_)), k.depth);
        }
        std::vector<std::string> args = {"--geometry", std::to_string(k.width) + "x" + std::to_string(k.height)};
        args.insert(args.end(), k.args.begin(), k.args.end());
        const std::string tcpDisplay = "127.0.0.1" + server_->Name();
        std::vector<std::pair<std::string, const char*>> environment;
        // Over TCP it must not even try MIT-SHM (the server refuses our segment to
        // a TCP client anyway): the preloaded XShmAttach would stop it before any picture.
        if (k.tcp)
            environment = {{"DISPLAY", tcpDisplay.c_str()},
                           {"LD_PRELOAD", SHM_ATTACH_STOPPER},
                           {"ASAN_OPTIONS", "verify_asan_link_order=0"}};
        auto saver = StartSaver(args, environment);
        const Window window = FindOwnWindow();
        ASSERT_NE(window, 0u) << saver->ErrorOutput();
        std::vector<std::string> frameArgs = {"--width", std::to_string(k.width), "--height",
                                              std::to_string(k.height)};
        frameArgs.insert(frameArgs.end(), k.args.begin(), k.args.end());
        long difference = -1;
        EXPECT_TRUE(WaitForFrameToolPicture(window, frameArgs, difference)) << difference << " pixels differ";
        EXPECT_EQ(SegmentsCreatedBy(saver->Id()).empty(), !k.sharedMemory || k.tcp || k.depth == 16);
        saver->Signal(SIGTERM);
        EXPECT_EQ(saver->WaitForExit(kPatience), 0);
        EXPECT_EQ(saver->ErrorOutput(), "");
    }
}

// xscreensaver starts one saver for each screen, all in the same second:
// without a seed, two of them draw different cloths. Their clock is held
// at one time, so they read the same second whenever they start. Each
// draws the cloth of that second plus its process id times 0x9E3779B9:
// ids a step apart must not give seeds a step apart, whose first draws
// nearly match.
TEST_F(SaverTest, TwoStartsWithoutASeedInTheSameSecondDrawDifferentCloths)
{
    const std::vector<std::pair<std::string, const char*>> sameSecond = {
        {"LD_PRELOAD", FAKETIME_LIBRARY},
        {"FAKETIME", "2026-06-01 12:00:00"},
        {"TZ", "UTC"},
        {"FAKETIME_DONT_FAKE_MONOTONIC", "1"},
        {"ASAN_OPTIONS", "verify_asan_link_order=0"}};
    const unsigned heldSecond = 1780315200;  // 2026-06-01 12:00:00 UTC
    Window windows[2];
    std::unique_ptr<ChildProcess> savers[2];
    for (int i = 0; i < 2; ++i) {
        windows[i] = MakeWindow(300, 200);
        XMoveWindow(display_, windows[i], 320 * i, 0);
        XSync(display_, False);
        savers[i] = StartSaver({"--window-id", Hex(windows[i]), "--frames", "0"}, sameSecond);
    }
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(WaitForCloth(windows[i])) << savers[i]->ErrorOutput();
    EXPECT_GT(DifferentPixels(CaptureWindow(display_, windows[0]), CaptureWindow(display_, windows[1])), 0)
        << "the same cloth on both";
    for (int i = 0; i < 2; ++i) {
        const unsigned seed = heldSecond + static_cast<unsigned>(savers[i]->Id()) * 0x9E3779B9u;
        long difference = -1;
        EXPECT_TRUE(WaitForFrameToolPicture(
            windows[i], {"--width", "300", "--height", "200", "--seed", std::to_string(seed), "--frames", "0"},
            difference))
            << difference << " pixels differ from the cloth of seed " << seed;
    }
    for (auto& saver : savers) {
        saver->Signal(SIGTERM);
        EXPECT_EQ(saver->WaitForExit(kPatience), 0);
        EXPECT_EQ(saver->ErrorOutput(), "");
    }
}

// Xvfb cannot resize its root window, so the size change is made on our own
// window: the cloth starts afresh at the new size, as the frame tool draws it.
// --geometry's place: from the screen's top left, or with minus signs from
// its bottom right, with hints that tell a window manager the user chose it.
TEST_F(SaverTest, ItsOwnWindowGoesWhereTheGeometrySays)
{
    struct Case {
        const char* geometry;
        int x, y;
        int gravity;
    };
    const Case cases[] = {
        {"300x200+40+30", 40, 30, NorthWestGravity},
        {"300x200-40-30", kScreenWidth - 340, kScreenHeight - 230, SouthEastGravity},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.geometry);
        auto saver = StartSaver({"--geometry", k.geometry});
        const Window window = FindOwnWindow();
        ASSERT_NE(window, 0u) << saver->ErrorOutput();
        ASSERT_TRUE(WaitForCloth(window)) << saver->ErrorOutput();
        int x = -1, y = -1;
        Window child;
        XTranslateCoordinates(display_, window, Root(), 0, 0, &x, &y, &child);
        EXPECT_EQ(x, k.x);
        EXPECT_EQ(y, k.y);
        XSizeHints hints = {};
        long supplied = 0;
        ASSERT_TRUE(XGetWMNormalHints(display_, window, &hints, &supplied));
        EXPECT_EQ(hints.flags & (USPosition | USSize | PWinGravity), USPosition | USSize | PWinGravity);
        EXPECT_EQ(hints.win_gravity, k.gravity);
        saver->Signal(SIGTERM);
        EXPECT_EQ(saver->WaitForExit(kPatience), 0);
        EXPECT_EQ(saver->ErrorOutput(), "");
        // The next case looks for a window of that name: this one must be gone.
        EXPECT_TRUE(WaitFor(kPatience, [&] { return !IsTopLevel(window); }));
    }
}

TEST_F(SaverTest, StartsAfreshWhenItsWindowIsResized)
{
    const std::vector<std::string> run = {"--seed", "11", "--frames", "4", "--size", "12"};
    std::vector<std::string> args = {"--geometry", "320x240"};
    args.insert(args.end(), run.begin(), run.end());
    auto saver = StartSaver(args);
    const Window window = FindOwnWindow();
    ASSERT_NE(window, 0u) << saver->ErrorOutput();
    long difference = -1;
    std::vector<std::string> before = {"--width", "320", "--height", "240"};
    before.insert(before.end(), run.begin(), run.end());
    ASSERT_TRUE(WaitForFrameToolPicture(window, before, difference)) << difference << " pixels differ";

    XResizeWindow(display_, window, 400, 300);
    XSync(display_, False);
    std::vector<std::string> after = {"--width", "400", "--height", "300"};
    after.insert(after.end(), run.begin(), run.end());
    EXPECT_TRUE(WaitForFrameToolPicture(window, after, difference)) << difference << " pixels differ";
    saver->Signal(SIGTERM);
    EXPECT_EQ(saver->WaitForExit(kPatience), 0);
}

// A window larger than a frame may be (another client may size it so) is
// drawn at the largest frame, in its top-left part: there it shows the frame
// tool's picture at that size, and the segment is no larger.
TEST_F(SaverTest, AWindowBeyondTheLargestFrameIsDrawnAtItInItsTopLeft)
{
    const std::pair<int, int> sizes[] = {{kMaxFrameSide + 616, 200}, {200, kMaxFrameSide + 616}};
    const std::vector<std::string> run = {"--seed", "11", "--frames", "2", "--size", "12"};
    for (const auto& size : sizes) {
        SCOPED_TRACE(testing::Message() << size.first << " x " << size.second);
        std::vector<std::string> args = {"--geometry", "320x240"};
        args.insert(args.end(), run.begin(), run.end());
        auto saver = StartSaver(args);
        const Window window = FindOwnWindow();
        ASSERT_NE(window, 0u) << saver->ErrorOutput();
        XResizeWindow(display_, window, size.first, size.second);
        XSync(display_, False);

        const int width = std::min(size.first, kMaxFrameSide), height = std::min(size.second, kMaxFrameSide);
        std::vector<std::string> frameArgs = {"--width", std::to_string(width), "--height", std::to_string(height)};
        frameArgs.insert(frameArgs.end(), run.begin(), run.end());
        const Picture expected =
            Crop(FrameToolPicture(frameArgs), std::min(width, kScreenWidth), std::min(height, kScreenHeight));
        long difference = -1;
        EXPECT_TRUE(WaitFor(kPatience, [&] {
            difference = DifferentPixels(CaptureTopLeft(display_, window, expected.width, expected.height), expected);
            return difference == 0;
        })) << difference << " pixels differ";
        const std::vector<SharedSegment> segments = SegmentsCreatedBy(saver->Id());
        ASSERT_EQ(segments.size(), 1u);
        EXPECT_EQ(segments[0].bytes, 4LL * width * height);
        saver->Signal(SIGTERM);
        EXPECT_EQ(saver->WaitForExit(kPatience), 0);
    }
}

// The start-up relaxes the cloth 200 times before the first picture, which
// at the largest sizes takes seconds. A stop during it ends the saver there,
// with exit 0 and no picture drawn.
TEST_F(SaverTest, AStopDuringALargeStartUpEndsItBeforeTheFirstPicture)
{
    const Window window = MakeWindow(100, kMaxFrameSide);
    auto saver = StartSaver({"--window-id", Hex(window), "--size", "100"});
    // The segment is made just before the start-up.
    ASSERT_TRUE(WaitFor(kPatience, [&] { return !SegmentsCreatedBy(saver->Id()).empty(); })) << saver->ErrorOutput();
    saver->Signal(SIGTERM);
    EXPECT_EQ(saver->WaitForExit(kPatience), 0);
    EXPECT_EQ(saver->ErrorOutput(), "");
    EXPECT_EQ(CountColours(CaptureTopLeft(display_, window, 100, kScreenHeight)), 1) << "a picture was drawn";
    ExpectNoSegmentLeft(saver->Id());
}

// Once it stops advancing, only a repaint on Expose can bring back what
// another window covered.
TEST_F(SaverTest, RepaintsWhatAnotherWindowUncovers)
{
    const std::vector<std::string> run = {"--seed", "5", "--frames", "2"};
    std::vector<std::string> args = {"--geometry", "320x240"};
    args.insert(args.end(), run.begin(), run.end());
    auto saver = StartSaver(args);
    const Window window = FindOwnWindow();
    ASSERT_NE(window, 0u) << saver->ErrorOutput();
    std::vector<std::string> frameArgs = {"--width", "320", "--height", "240"};
    frameArgs.insert(frameArgs.end(), run.begin(), run.end());
    long difference = -1;
    ASSERT_TRUE(WaitForFrameToolPicture(window, frameArgs, difference)) << difference << " pixels differ";

    const Window cover = MakeWindow(200, 100);
    XUnmapWindow(display_, cover);
    XSync(display_, False);
    EXPECT_TRUE(WaitForFrameToolPicture(window, frameArgs, difference)) << difference << " pixels differ";
    saver->Signal(SIGTERM);
    EXPECT_EQ(saver->WaitForExit(kPatience), 0);
}

}  // namespace
