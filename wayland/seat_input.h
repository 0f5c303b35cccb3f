// The seats' keyboards, pointers and touch screens. In the saver's own mode
// a key, a button, a touch or a pointer move of more than 4 pixels (across
// plus down) from where the pointer entered ends the saver, as the Windows
// saver's mouse does; the pointer is hidden over its views. A key already
// down as the saver starts (the one that started it, say) does not end it
// until it is pressed again; a keyboard that comes later with a key down
// does.
#pragma once

#include <cstdint>

struct wl_seat;
struct wl_touch_listener;

// Set before connecting: input ends the saver. False for --window.
extern bool g_endOnInput;

// Set by the first input that ends the saver.
extern bool g_inputEnded;

// What the saver does with a touch screen's events. Exported for the tests,
// which send it a touch without a touch screen: headless compositors have
// none.
extern const wl_touch_listener kTouchListener;

void AddSeat(std::uint32_t name, wl_seat* seat);
void RemoveSeat(std::uint32_t name);
void RemoveAllSeats();
