// The tests' pointer: headless sway has no pointer device, so this makes a
// virtual one, which gives the seat a pointer: the surface under the
// cursor's client is told it entered. Once FOLDER/move exists, which the
// test makes when that client has seen the enter, it moves the pointer
// ACROSS one-pixel steps right, then DOWN one-pixel steps down, each a
// frame of its own that the compositor handles before the next; or, given
// press, it presses the left button and holds it down until it is killed.
//   move_pointer ACROSS DOWN FOLDER
//   move_pointer press FOLDER
// Exit codes: 0 when every step was sent and handled; 1 without a
// compositor or its virtual pointers, or when a file does not come within a
// minute; 2 for a bad command line.
#include "tests/wayland/virtual-pointer-client-protocol.h"
#include <wayland-client.h>

#include <linux/input-event-codes.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

zwlr_virtual_pointer_manager_v1* g_manager = nullptr;  // bound by OnGlobal

void OnGlobal(void*, wl_registry* registry, uint32_t name, const char* interface, uint32_t)
{
    if (std::strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0)
        g_manager = static_cast<zwlr_virtual_pointer_manager_v1*>(
            wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
}

void OnGlobalRemove(void*, wl_registry*, uint32_t)
{
}

const wl_registry_listener kRegistryListener = {OnGlobal, OnGlobalRemove};

// Polls for the file every 10 ms, for a minute at most.
bool AwaitFile(const std::string& path)
{
    for (int i = 0; i < 6000; ++i) {
        if (access(path.c_str(), F_OK) == 0) return true;
        usleep(10000);
    }
    return false;
}

// Steps by one pixel, right then down, each handled by the compositor
// before the next.
bool Step(wl_display* display, zwlr_virtual_pointer_v1* pointer, int across, int down)
{
    for (int i = 0; i < across + down; ++i) {
        const bool right = i < across;
        zwlr_virtual_pointer_v1_motion(pointer, static_cast<uint32_t>(i), wl_fixed_from_int(right ? 1 : 0),
                                       wl_fixed_from_int(right ? 0 : 1));
        zwlr_virtual_pointer_v1_frame(pointer);
        if (wl_display_roundtrip(display) < 0) return false;
    }
    return true;
}

// Presses the left button, and keeps it down: a release would come with the
// device's end, so the tool waits to be killed.
[[noreturn]] void PressAndHold(wl_display* display, zwlr_virtual_pointer_v1* pointer)
{
    zwlr_virtual_pointer_v1_button(pointer, 0, BTN_LEFT, WL_POINTER_BUTTON_STATE_PRESSED);
    zwlr_virtual_pointer_v1_frame(pointer);
    wl_display_roundtrip(display);
    for (;;) pause();
}

}  // namespace

int main(int argc, char* argv[])
{
    const bool press = argc == 3 && std::strcmp(argv[1], "press") == 0;
    const int across = argc == 4 ? std::atoi(argv[1]) : 0;
    const int down = argc == 4 ? std::atoi(argv[2]) : 0;
    if (!press && (across < 0 || down < 0 || across + down < 1)) {
        std::fprintf(stderr, "usage: move_pointer ACROSS DOWN FOLDER | move_pointer press FOLDER\n");
        return 2;
    }
    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        std::fprintf(stderr, "move_pointer: no compositor\n");
        return 1;
    }
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &kRegistryListener, nullptr);
    if (wl_display_roundtrip(display) < 0 || !g_manager) {
        std::fprintf(stderr, "move_pointer: the compositor has no virtual pointers\n");
        return 1;
    }
    zwlr_virtual_pointer_v1* pointer = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(g_manager, nullptr);
    // The new device reaches the seat before the test waits for the enter.
    if (wl_display_roundtrip(display) < 0) return 1;
    const std::string folder = argv[argc - 1];
    if (!AwaitFile(folder + "/move")) return 1;
    if (press) PressAndHold(display, pointer);
    if (!Step(display, pointer, across, down)) return 1;
    zwlr_virtual_pointer_v1_destroy(pointer);
    zwlr_virtual_pointer_manager_v1_destroy(g_manager);
    wl_registry_destroy(registry);
    const int code = wl_display_roundtrip(display) < 0 ? 1 : 0;
    wl_display_disconnect(display);
    return code;
}
