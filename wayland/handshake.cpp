/*
 * Connects to the compositor and waits, up to a fixed deadline, until it has answered the registry
 * request. The sync callback is the marker: requests are answered in order, so once it fires the
 * listener has seen the globals announced at connection. On failure the display and registry stay
 * with the caller.
 */
#include "wayland/handshake.h"

#include <wayland-client.h>

#include <poll.h>

#include <cerrno>
#include <chrono>

namespace {

void OnHandshakeDone(void* data, wl_callback* callback, uint32_t)
{
    *static_cast<bool*>(data) = true;
    wl_callback_destroy(callback);
}

const wl_callback_listener kHandshakeListener = {OnHandshakeDone};

}  // namespace

Handshake GreetCompositor(const wl_registry_listener& listener, wl_display*& display, wl_registry*& registry)
{
    display = wl_display_connect(nullptr);
    if (!display) return Handshake::NoCompositor;
    registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &listener, nullptr);
    bool done = false;
    wl_callback* callback = wl_display_sync(display);
    wl_callback_add_listener(callback, &kHandshakeListener, &done);
    // A sync not answered still holds its callback: let it go before giving up.
    const auto fail = [&](Handshake why) {
        wl_callback_destroy(callback);
        return why;
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kHandshakeSeconds);
    while (!done) {
        // Without the flush the requests could stay in the client's buffer while poll waits for
        // their answer.
        if (wl_display_dispatch_pending(display) < 0 || wl_display_flush(display) < 0) return fail(Handshake::Failed);
        if (done) break;
        // Rounded up, so 0.4 ms left polls for 1 ms instead of counting as expired.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd fd = {wl_display_get_fd(display), POLLIN, 0};
        const int ready = left.count() > 0 ? poll(&fd, 1, static_cast<int>(left.count())) : 0;
        // A signal only restarts the wait; the time left is recomputed from the same deadline.
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return fail(Handshake::Late);
        if (wl_display_dispatch(display) < 0) return fail(Handshake::Failed);
    }
    return Handshake::Answered;
}
