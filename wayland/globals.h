// The compositor's globals every surface and buffer is made from, bound by
// the registry listener in connection.cpp, which owns them. The ground
// floor of the Wayland saver: views and buffers reach them here without
// the registry, whose listener hands outputs and seats to the files above.
#pragma once

struct wl_display;
struct wl_compositor;
struct wl_shm;
struct xdg_wm_base;

extern wl_display* g_display;        // the connection; opened by Connect, closed by Disconnect
extern wl_compositor* g_compositor;  // bound by the registry listener
extern wl_shm* g_shm;                // bound by the registry listener
extern xdg_wm_base* g_wmBase;        // bound by the registry listener
