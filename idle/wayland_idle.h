// Idleness from the compositor: ext-idle-notify-v1 where it is offered
// (KWin 5.27, sway 1.8 and later), else org_kde_kwin_idle (sway 1.7 and
// older compositors). The compositor applies idle inhibitors itself.
#pragma once

#include "idle/idle_source.h"

#include <string>

// Connects to the compositor of WAYLAND_DISPLAY and binds the first seat and
// the better of the two idle protocols. False when there is no compositor,
// it does not answer, or it offers neither; what is missing goes into
// missing, and the connection is dropped.
bool ConnectWaylandIdle(std::string& missing);

// The connected compositor as the watcher's idle source.
extern const IdleSource kWaylandIdle;
