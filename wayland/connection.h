// The connection to the compositor and the globals every view needs, bound
// by one registry listener. Outputs and seats come and go: the listener
// hands them to their owners (outputs.h, seat_input.h).
#pragma once

#include <string>

struct wl_display;
struct wl_compositor;
struct wl_shm;
struct xdg_wm_base;

extern wl_display* g_display;        // the connection; opened by Connect, closed by Disconnect
extern wl_compositor* g_compositor;  // bound by the registry listener
extern wl_shm* g_shm;                // bound by the registry listener
extern xdg_wm_base* g_wmBase;        // bound by the registry listener

// Connects to the compositor named by the environment and binds the
// globals. False, with error set to one line, when there is no compositor
// or it lacks shared memory or the xdg shell.
bool Connect(std::string& error);

// The connection's failure as one line, once a call on it has failed.
std::string ConnectionError();

// Destroys what is left of the globals and closes the connection.
void Disconnect();
