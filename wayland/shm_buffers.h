// The pictures a view hands the compositor: two buffers of one size, each
// in shared memory of its own. A buffer is drawn into only while the compositor
// does not hold it: from its attach until its release event it is busy.
#pragma once

#include "render/pixel_format.h"

#include <cstddef>
#include <cstdint>
#include <string>

struct wl_buffer;

// The buffers' pixels, wl_shm's XRGB8888: 0x00RRGGBB in a native 32-bit
// word. The cloth is drawn in it and copied as it is.
extern const PixelFormat kShmPixelFormat;

struct ShmBuffer {
    wl_buffer* buffer = nullptr;
    std::uint32_t* pixels = nullptr;  // kShmPixelFormat, rows of width pixels; mapped
    std::size_t bytes = 0;            // the mapping's size
    bool busy = false;                // attached and not yet released
};

struct ShmBuffers {
    ShmBuffer slots[2];
    int width = 0;
    int height = 0;
};

// Makes two buffers of width x height pixels, all black. On failure returns
// false and sets error to one line.
bool MakeShmBuffers(ShmBuffers& buffers, int width, int height, std::string& error);

// Destroys the buffers and unmaps their memory; a busy one is let go too,
// as a view does when it changes size or goes.
void FreeShmBuffers(ShmBuffers& buffers);

// A buffer the compositor does not hold, or null while it holds both.
ShmBuffer* IdleShmBuffer(ShmBuffers& buffers);
