// A Wayland client's first round trip, with a time limit: a socket that
// accepts but never speaks Wayland would hold the client forever. The
// Wayland saver and the idle watcher both connect through it.
#pragma once

struct wl_display;
struct wl_registry;
struct wl_registry_listener;

// How long the compositor has to answer the first round trip.
constexpr int kHandshakeSeconds = 5;

enum class Handshake {
    Answered,      // the registry's globals are all handled
    NoCompositor,  // nothing to connect to
    Failed,    // the connection failed; wl_display_get_error says why
    Late,      // no answer within kHandshakeSeconds
};

// Connects to the compositor named by the environment, hands its registry
// to the listener, and makes the first round trip (wl_display_roundtrip)
// within kHandshakeSeconds. display and registry are set as far as it got;
// the caller disconnects either way. A stop signal does not cut it short:
// the caller sees it once the round trip is over.
Handshake GreetCompositor(const wl_registry_listener& listener, wl_display*& display, wl_registry*& registry);
