// The tests' pointer: headless sway has no pointer device, so this makes a
// virtual one, which gives the seat a pointer: the surface under the
// cursor's client is told it entered. Once FOLDER/move exists, which the
// test makes when that client has seen the enter, it moves the pointer
// right in STEPS one-pixel steps, each a frame of its own that the
// compositor handles before the next.
//   move_pointer STEPS FOLDER
// Exit codes: 0 when every step was sent and handled; 1 without a
// compositor or its virtual pointers, or when a file does not come within a
// minute; 2 for a bad command line.
#include "virtual-pointer-client-protocol.h"
#include <wayland-client.h>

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

// Steps right by one pixel, each handled by the compositor before the next.
bool Step(wl_display* display, zwlr_virtual_pointer_v1* pointer, int steps)
{
    for (int i = 0; i < steps; ++i) {
        zwlr_virtual_pointer_v1_motion(pointer, static_cast<uint32_t>(i), wl_fixed_from_int(1), 0);
        zwlr_virtual_pointer_v1_frame(pointer);
        if (wl_display_roundtrip(display) < 0) return false;
    }
    return true;
}

}  // namespace

int main(int argc, char* argv[])
{
    const int steps = argc == 3 ? std::atoi(argv[1]) : 0;
    if (steps < 1) {
        std::fprintf(stderr, "usage: move_pointer STEPS FOLDER\n");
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
    const std::string folder = argv[2];
    if (!AwaitFile(folder + "/move") || !Step(display, pointer, steps)) return 1;
    zwlr_virtual_pointer_v1_destroy(pointer);
    zwlr_virtual_pointer_manager_v1_destroy(g_manager);
    wl_registry_destroy(registry);
    const int code = wl_display_roundtrip(display) < 0 ? 1 : 0;
    wl_display_disconnect(display);
    return code;
}
