// A picture of one colour for the tests' own clients (full_screen_window,
// top_panel), in shared memory of its own.
#pragma once

#include <cstdint>

struct wl_buffer;
struct wl_shm;

// A buffer of width x height pixels of the colour (0xAARRGGBB, shown as
// XRGB8888); null when it cannot be made.
wl_buffer* ColourBuffer(wl_shm* shm, int width, int height, std::uint32_t colour);
