// Where the watcher learns of idleness, chosen once at start-up: the
// compositor's protocols (wayland_idle.h) or Mutter's idle monitor on the
// session bus (mutter_idle.h). The watcher drives either through the same
// three calls and hears from it through IdleEvents.
#pragma once

#include <string>

// What a source calls, with data, on GLib's main loop: the session has been
// idle for the armed delay; it is in use again after that; the source is
// gone for good (why: one line).
struct IdleEvents {
    void (*idle)(void* data);
    void (*active)(void* data);
    void (*lost)(void* data, const std::string& why);
    void* data;
};

struct IdleSource {
    // Adds the source's connection to GLib's default main context; events
    // from then on go to events.
    void (*attach)(const IdleEvents& events);
    // A fresh watch for delayMs of idleness; the one before, if any, is
    // dropped. False, with one line saying why in error, when refused.
    bool (*arm)(unsigned delayMs, std::string& error);
    // Drops the watch and the connection.
    void (*detach)();
};
