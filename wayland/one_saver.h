// One saver per session: the full-screen saver holds an exclusive flock on
// a file in XDG_RUNTIME_DIR named after WAYLAND_DISPLAY, for as long as it
// runs. The kernel drops the lock when the holder's process ends, however
// it ends, so a killed saver never keeps the next one out. An idle daemon
// that starts the saver again while it shows (a pointer nudge restarts its
// timer without ending the saver) thus starts no second one.
#pragma once

// Takes the session's lock; false when another saver holds it. A session
// without XDG_RUNTIME_DIR, or whose lock file cannot be opened, has no lock
// to take: true, and the saver runs.
bool TakeSessionLock();
