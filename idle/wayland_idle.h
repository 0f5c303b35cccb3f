// Idleness from the compositor: ext-idle-notify-v1 where it is offered
// (KWin 5.27, sway 1.8 and later), else org_kde_kwin_idle (sway 1.7 and
// older compositors). The compositor applies idle inhibitors itself.
#pragma once

#include "idle/idle_source.h"

#include <string>

enum class WaylandIdle {
    Bound,         // a seat and an idle protocol
    NoCompositor,  // nothing to connect to at WAYLAND_DISPLAY
    Missing,       // the compositor does not answer, or offers neither protocol or no seat
};

// Connects to the compositor of WAYLAND_DISPLAY and binds the first seat and
// the better of the two idle protocols. Where that fails, what is missing
// goes into missing, and the connection is dropped.
WaylandIdle ConnectWaylandIdle(std::string& missing);

// The connected compositor as the watcher's idle source.
extern const IdleSource kWaylandIdle;
