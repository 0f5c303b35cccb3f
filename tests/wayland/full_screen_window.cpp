// The tests' own window that asks to be full screen, as a video player's
// would: it fills itself with one colour (0x2060a0) at the size it is given
// and writes one line to standard output for every configure it answers,
// "fullscreen" or "windowed", then "activated" when it is the active
// window, then the size: "fullscreen activated 1280x720". It runs until it
// is killed.
//   full_screen_window
// Exit codes: 1 without a compositor, its xdg shell or shared memory, or
// when the connection fails.
#include "tests/wayland/colour_buffer.h"

#include "tests/wayland/xdg-shell-client-protocol.h"
#include <wayland-client.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

const std::uint32_t kColour = 0xff2060a0;

wl_compositor* g_compositor = nullptr;  // the globals, bound by OnGlobal
wl_shm* g_shm = nullptr;
xdg_wm_base* g_wmBase = nullptr;

// What the last toplevel configure said, for the surface configure that
// ends it.
struct Window {
    wl_surface* surface = nullptr;
    wl_buffer* buffer = nullptr;
    int width = 0;
    int height = 0;
    bool fullscreen = false;
    bool activated = false;
};

void OnPing(void*, xdg_wm_base* base, uint32_t serial)
{
    xdg_wm_base_pong(base, serial);
}

const xdg_wm_base_listener kWmBaseListener = {OnPing};

void OnGlobal(void*, wl_registry* registry, uint32_t name, const char* interface, uint32_t)
{
    if (std::strcmp(interface, wl_compositor_interface.name) == 0) {
        g_compositor = static_cast<wl_compositor*>(wl_registry_bind(registry, name, &wl_compositor_interface, 1));
    } else if (std::strcmp(interface, wl_shm_interface.name) == 0) {
        g_shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
    } else if (std::strcmp(interface, xdg_wm_base_interface.name) == 0) {
        g_wmBase = static_cast<xdg_wm_base*>(wl_registry_bind(registry, name, &xdg_wm_base_interface, 1));
        xdg_wm_base_add_listener(g_wmBase, &kWmBaseListener, nullptr);
    }
}

void OnGlobalRemove(void*, wl_registry*, uint32_t)
{
}

const wl_registry_listener kRegistryListener = {OnGlobal, OnGlobalRemove};

void OnToplevelConfigure(void* data, xdg_toplevel*, int32_t width, int32_t height, wl_array* states)
{
    Window* window = static_cast<Window*>(data);
    window->width = width > 0 ? width : 320;
    window->height = height > 0 ? height : 240;
    window->fullscreen = window->activated = false;
    const auto* state = static_cast<const uint32_t*>(states->data);
    for (std::size_t i = 0; i < states->size / sizeof *state; ++i) {
        if (state[i] == XDG_TOPLEVEL_STATE_FULLSCREEN) window->fullscreen = true;
        if (state[i] == XDG_TOPLEVEL_STATE_ACTIVATED) window->activated = true;
    }
}

void OnToplevelClose(void*, xdg_toplevel*)
{
}

const xdg_toplevel_listener kToplevelListener = {OnToplevelConfigure, OnToplevelClose, nullptr, nullptr};

// Answers the configure with a buffer of its size, and says what it was.
void OnShellConfigure(void* data, xdg_surface* shellSurface, uint32_t serial)
{
    Window* window = static_cast<Window*>(data);
    xdg_surface_ack_configure(shellSurface, serial);
    if (window->buffer) wl_buffer_destroy(window->buffer);
    window->buffer = ColourBuffer(g_shm, window->width, window->height, kColour);
    wl_surface_attach(window->surface, window->buffer, 0, 0);
    wl_surface_damage(window->surface, 0, 0, window->width, window->height);
    wl_surface_commit(window->surface);
    std::printf("%s%s %dx%d\n", window->fullscreen ? "fullscreen" : "windowed",
                window->activated ? " activated" : "", window->width, window->height);
    std::fflush(stdout);
}

const xdg_surface_listener kShellSurfaceListener = {OnShellConfigure};

}  // namespace

int main()
{
    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        std::fprintf(stderr, "full_screen_window: no compositor\n");
        return 1;
    }
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &kRegistryListener, nullptr);
    if (wl_display_roundtrip(display) < 0 || !g_compositor || !g_shm || !g_wmBase) {
        std::fprintf(stderr, "full_screen_window: no xdg shell or shared memory\n");
        return 1;
    }
    Window window;
    window.surface = wl_compositor_create_surface(g_compositor);
    xdg_surface* shellSurface = xdg_wm_base_get_xdg_surface(g_wmBase, window.surface);
    xdg_surface_add_listener(shellSurface, &kShellSurfaceListener, &window);
    xdg_toplevel* toplevel = xdg_surface_get_toplevel(shellSurface);
    xdg_toplevel_add_listener(toplevel, &kToplevelListener, &window);
    xdg_toplevel_set_title(toplevel, "full screen window");
    xdg_toplevel_set_fullscreen(toplevel, nullptr);
    wl_surface_commit(window.surface);
    while (wl_display_dispatch(display) >= 0) {
    }
    return 1;
}
