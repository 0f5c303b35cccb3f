// The tests' own panel, as a desktop's bar is made: a layer surface of the
// top layer along the top of the output the compositor chooses, HEIGHT
// logical pixels high, filled with one colour (0x00c000), and holding that
// height as its exclusive zone, so that the compositor keeps other layer
// surfaces and windows that respect the zone out of it. It writes
// "configured WxH" to standard output for every configure it answers, and
// runs until it is killed.
//   top_panel HEIGHT
// Exit codes: 1 without a compositor, its layer shell or shared memory, or
// when the connection fails; 2 for a bad height.
#include "tests/wayland/colour_buffer.h"

#include "tests/wayland/layer-shell-client-protocol.h"
#include <wayland-client.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const std::uint32_t kColour = 0xff00c000;

wl_compositor* g_compositor = nullptr;  // the globals, bound by OnGlobal
wl_shm* g_shm = nullptr;
zwlr_layer_shell_v1* g_layerShell = nullptr;

struct Panel {
    wl_surface* surface = nullptr;
    wl_buffer* buffer = nullptr;
};

void OnGlobal(void*, wl_registry* registry, uint32_t name, const char* interface, uint32_t)
{
    if (std::strcmp(interface, wl_compositor_interface.name) == 0) {
        g_compositor = static_cast<wl_compositor*>(wl_registry_bind(registry, name, &wl_compositor_interface, 1));
    } else if (std::strcmp(interface, wl_shm_interface.name) == 0) {
        g_shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
    } else if (std::strcmp(interface, zwlr_layer_shell_v1_interface.name) == 0) {
        g_layerShell = static_cast<zwlr_layer_shell_v1*>(
            wl_registry_bind(registry, name, &zwlr_layer_shell_v1_interface, 1));
    }
}

void OnGlobalRemove(void*, wl_registry*, uint32_t)
{
}

const wl_registry_listener kRegistryListener = {OnGlobal, OnGlobalRemove};

// Answers the configure with a buffer of its size, and says what it was.
void OnConfigure(void* data, zwlr_layer_surface_v1* layerSurface, uint32_t serial, uint32_t width, uint32_t height)
{
    Panel* panel = static_cast<Panel*>(data);
    zwlr_layer_surface_v1_ack_configure(layerSurface, serial);
    if (panel->buffer) wl_buffer_destroy(panel->buffer);
    panel->buffer = ColourBuffer(g_shm, static_cast<int>(width), static_cast<int>(height), kColour);
    wl_surface_attach(panel->surface, panel->buffer, 0, 0);
    wl_surface_damage(panel->surface, 0, 0, static_cast<int>(width), static_cast<int>(height));
    wl_surface_commit(panel->surface);
    std::printf("configured %ux%u\n", width, height);
    std::fflush(stdout);
}

void OnClosed(void*, zwlr_layer_surface_v1*)
{
    std::exit(0);
}

const zwlr_layer_surface_v1_listener kLayerListener = {OnConfigure, OnClosed};

}  // namespace

int main(int argc, char* argv[])
{
    const int height = argc == 2 ? std::atoi(argv[1]) : 0;
    if (height <= 0) {
        std::fprintf(stderr, "usage: top_panel HEIGHT\n");
        return 2;
    }
    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        std::fprintf(stderr, "top_panel: no compositor\n");
        return 1;
    }
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &kRegistryListener, nullptr);
    if (wl_display_roundtrip(display) < 0 || !g_compositor || !g_shm || !g_layerShell) {
        std::fprintf(stderr, "top_panel: no layer shell or shared memory\n");
        return 1;
    }
    Panel panel;
    panel.surface = wl_compositor_create_surface(g_compositor);
    zwlr_layer_surface_v1* layerSurface = zwlr_layer_shell_v1_get_layer_surface(
        g_layerShell, panel.surface, nullptr, ZWLR_LAYER_SHELL_V1_LAYER_TOP, "panel");
    zwlr_layer_surface_v1_add_listener(layerSurface, &kLayerListener, &panel);
    zwlr_layer_surface_v1_set_anchor(layerSurface, ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP |
                                                       ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT |
                                                       ZWLR_LAYER_SURFACE_V1_ANCHOR_RIGHT);
    zwlr_layer_surface_v1_set_size(layerSurface, 0, static_cast<uint32_t>(height));
    zwlr_layer_surface_v1_set_exclusive_zone(layerSurface, height);
    wl_surface_commit(panel.surface);
    while (wl_display_dispatch(display) >= 0) {
    }
    return 1;
}
