// The compositor's globals every surface and buffer is made from, bound by
// the registry listener in connection.cpp, which owns them. The ground
// floor of the Wayland saver: views and buffers reach them here without
// the registry, whose listener hands outputs and seats to the files above.
#pragma once

struct wl_display;
struct wl_compositor;
struct wl_shm;
struct xdg_wm_base;
struct wp_viewporter;
struct wp_fractional_scale_manager_v1;
struct zwlr_layer_shell_v1;

extern wl_display* g_display;        // the connection; opened by Connect, closed by Disconnect
extern wl_compositor* g_compositor;  // bound by the registry listener
extern wl_shm* g_shm;                // bound by the registry listener
extern xdg_wm_base* g_wmBase;        // bound by the registry listener
// Both bound by the registry listener where the compositor offers them;
// together they let a view draw at a fractional scale.
extern wp_viewporter* g_viewporter;
extern wp_fractional_scale_manager_v1* g_fractionalScaleManager;
// Bound by the registry listener where the compositor offers the layer
// shell and its locker can show above the saver's overlay (connection.cpp);
// null elsewhere, where the views are full-screen xdg windows.
extern zwlr_layer_shell_v1* g_layerShell;
