#include "wayland/connection.h"

#include "wayland/globals.h"
#include "wayland/handshake.h"
#include "wayland/outputs.h"
#include "wayland/seat_input.h"

#include "wayland/fractional-scale-v1-client-protocol.h"
#include "wayland/layer-shell-client-protocol.h"
#include "wayland/viewporter-client-protocol.h"
#include "wayland/xdg-shell-client-protocol.h"
#include <wayland-client.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

wl_display* g_display = nullptr;
wl_compositor* g_compositor = nullptr;
wl_shm* g_shm = nullptr;
xdg_wm_base* g_wmBase = nullptr;
wp_viewporter* g_viewporter = nullptr;
wp_fractional_scale_manager_v1* g_fractionalScaleManager = nullptr;
zwlr_layer_shell_v1* g_layerShell = nullptr;

namespace {

wl_registry* g_registry = nullptr;  // made by Connect
std::string g_libraryMessage;       // what libwayland logged last, as one line; written by KeepLibraryMessage
bool g_inputInhibitorOffered = false;  // the globals a locker may use, as the registry listed them
bool g_sessionLockOffered = false;

// libwayland's own messages (why it could not connect, which protocol error
// ended the connection) go into the saver's one line instead of lines of
// their own.
void KeepLibraryMessage(const char* format, va_list args)
{
    char text[512];
    std::vsnprintf(text, sizeof text, format, args);
    g_libraryMessage = text;
    while (!g_libraryMessage.empty() && (g_libraryMessage.back() == '\n' || g_libraryMessage.back() == ' '))
        g_libraryMessage.pop_back();
}

// The message with libwayland's last words in brackets, when it had some.
std::string WithLibraryMessage(const std::string& message)
{
    return g_libraryMessage.empty() ? message : message + " (" + g_libraryMessage + ")";
}

// The compositor asks whether the saver still answers.
void OnPing(void*, xdg_wm_base* base, uint32_t serial)
{
    xdg_wm_base_pong(base, serial);
}

const xdg_wm_base_listener kWmBaseListener = {OnPing};

// Every global, when the saver connects and whenever one is added later.
// The versions bound are the lowest with the requests and events used:
// wl_compositor 4 for damage in buffer pixels, wl_output 2 for its scale,
// the layer shell 3 for its destructor; wl_seat 1 has every input event the
// saver listens to. The lockers' globals are only noted.
void OnGlobal(void*, wl_registry* registry, uint32_t name, const char* interface, uint32_t version)
{
    if (std::strcmp(interface, wl_compositor_interface.name) == 0 && version >= 4) {
        g_compositor = static_cast<wl_compositor*>(wl_registry_bind(registry, name, &wl_compositor_interface, 4));
    } else if (std::strcmp(interface, wl_shm_interface.name) == 0) {
        g_shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
    } else if (std::strcmp(interface, xdg_wm_base_interface.name) == 0) {
        g_wmBase = static_cast<xdg_wm_base*>(wl_registry_bind(registry, name, &xdg_wm_base_interface, 1));
        xdg_wm_base_add_listener(g_wmBase, &kWmBaseListener, nullptr);
    } else if (std::strcmp(interface, wp_viewporter_interface.name) == 0) {
        g_viewporter = static_cast<wp_viewporter*>(wl_registry_bind(registry, name, &wp_viewporter_interface, 1));
    } else if (std::strcmp(interface, wp_fractional_scale_manager_v1_interface.name) == 0) {
        g_fractionalScaleManager = static_cast<wp_fractional_scale_manager_v1*>(
            wl_registry_bind(registry, name, &wp_fractional_scale_manager_v1_interface, 1));
    } else if (std::strcmp(interface, zwlr_layer_shell_v1_interface.name) == 0 && version >= 3) {
        g_layerShell = static_cast<zwlr_layer_shell_v1*>(
            wl_registry_bind(registry, name, &zwlr_layer_shell_v1_interface, 3));
    } else if (std::strcmp(interface, "zwlr_input_inhibit_manager_v1") == 0) {
        g_inputInhibitorOffered = true;
    } else if (std::strcmp(interface, "ext_session_lock_manager_v1") == 0) {
        g_sessionLockOffered = true;
    } else if (std::strcmp(interface, wl_output_interface.name) == 0 && version >= 2) {
        AddOutput(name, static_cast<wl_output*>(wl_registry_bind(registry, name, &wl_output_interface, 2)));
    } else if (std::strcmp(interface, wl_seat_interface.name) == 0) {
        AddSeat(name, static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1)));
    }
}

// An output unplugged or a seat gone: its owner lets it go.
void OnGlobalRemove(void*, wl_registry*, uint32_t name)
{
    RemoveOutput(name);
    RemoveSeat(name);
}

const wl_registry_listener kRegistryListener = {OnGlobal, OnGlobalRemove};

// Where the compositor offers the input inhibitor and no session lock, a
// locker (swaylock) is itself an overlay layer surface, and the compositor
// may keep the saver's above it: the lock would be in place but hidden
// under the cloth. There the saver is a full-screen window instead, which
// a locker always covers. Elsewhere a locker stands above every layer,
// through the session lock or as the compositor's own lock screen.
void KeepLayerShellOnlyUnderTheLock()
{
    if (!g_layerShell || !g_inputInhibitorOffered || g_sessionLockOffered) return;
    zwlr_layer_shell_v1_destroy(g_layerShell);
    g_layerShell = nullptr;
}

}  // namespace

bool Connect(std::string& error)
{
    wl_log_set_handler_client(KeepLibraryMessage);
    switch (GreetCompositor(kRegistryListener, g_display, g_registry)) {
    case Handshake::Answered:
        break;
    case Handshake::NoCompositor:
        error = WithLibraryMessage("cannot connect to a Wayland compositor");
        return false;
    case Handshake::Failed:
        error = ConnectionError();
        return false;
    case Handshake::Late:
        error = "the compositor did not answer within " + std::to_string(kHandshakeSeconds) + " seconds";
        return false;
    }
    KeepLayerShellOnlyUnderTheLock();
    if (!g_compositor || !g_shm || !g_wmBase) {
        error = "the compositor offers no xdg shell, shared memory or wl_compositor 4";
        return false;
    }
    return true;
}

std::string ConnectionError()
{
    const int code = wl_display_get_error(g_display);
    if (code == EPROTO) return WithLibraryMessage("the compositor ended the connection for a protocol error");
    if (code == 0 || code == EPIPE || code == ECONNRESET) return "the compositor closed the connection";
    return std::string("lost the compositor: ") + std::strerror(code);
}

void Disconnect()
{
    if (!g_display) return;
    RemoveAllOutputs();
    RemoveAllSeats();
    if (g_layerShell) zwlr_layer_shell_v1_destroy(g_layerShell);
    if (g_fractionalScaleManager) wp_fractional_scale_manager_v1_destroy(g_fractionalScaleManager);
    if (g_viewporter) wp_viewporter_destroy(g_viewporter);
    if (g_wmBase) xdg_wm_base_destroy(g_wmBase);
    if (g_shm) wl_shm_destroy(g_shm);
    if (g_compositor) wl_compositor_destroy(g_compositor);
    if (g_registry) wl_registry_destroy(g_registry);
    wl_display_disconnect(g_display);
    g_display = nullptr;
}
