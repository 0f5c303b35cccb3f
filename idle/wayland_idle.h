// Idleness from the compositor: ext-idle-notify-v1 where it is offered
// (KWin 5.27, sway 1.8 and later), else org_kde_kwin_idle (sway 1.7 and
// older compositors). The compositor applies idle inhibitors itself.
#pragma once

#include <string>

// Connects to the compositor of WAYLAND_DISPLAY and binds the first seat and
// the better of the two idle protocols. False when there is no compositor
// or it offers neither; what is missing goes into missing.
bool ConnectWaylandIdle(std::string& missing);

// The protocol bound, for the watcher's messages.
const char* WaylandIdleName();

// A fresh watch for the seat's next delayMs of idleness; the one before, if
// any, is dropped. onIdle runs when it fires.
void ArmWaylandIdle(unsigned delayMs, void (*onIdle)());

// The connection's descriptor, readable when the compositor has sent
// something; DispatchWaylandIdle reads and handles it, and is false when the
// connection is lost.
int WaylandIdleDescriptor();
bool DispatchWaylandIdle();

// Drops the watch and the connection.
void DisconnectWaylandIdle();
