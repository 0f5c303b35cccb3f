// A Wayland client's first round trip, with a time limit: a socket that
// accepts but never speaks Wayland would hold the client forever. The
// Wayland saver and the idle watcher both connect through it.
#pragma once

struct wl_display;

// How long the compositor has to answer the first round trip.
constexpr int kHandshakeSeconds = 5;

enum class Handshake {
    Answered,  // the registry's globals are all handled
    Failed,    // the connection failed; wl_display_get_error says why
    Late,      // no answer within kHandshakeSeconds
};

// wl_display_roundtrip within kHandshakeSeconds. A stop signal does not cut
// it short: the caller sees it once the round trip is over.
Handshake FirstRoundTrip(wl_display* display);
