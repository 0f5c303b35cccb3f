/*
 * Keeps a view's two pictures in memory shared with the compositor. FitBuffers makes them and
 * frees them when the size changes; PresentView takes an idle one, fills it and sets busy, and the
 * release event clears busy here. The listener holds each slot's address, so a ShmBuffers must
 * stay in place while its buffers live.
 */
#include "wayland/shm_buffers.h"

#include "wayland/globals.h"

#include <wayland-client.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <sys/mman.h>
#include <unistd.h>

const PixelFormat kShmPixelFormat = {0x00FF0000u, 0x0000FF00u, 0x000000FFu};

namespace {

void OnRelease(void* data, wl_buffer*)
{
    static_cast<ShmBuffer*>(data)->busy = false;
}

const wl_buffer_listener kBufferListener = {OnRelease};

}  // namespace

namespace {

// One buffer of its own shared memory and pool, all black: a pool's size
// is an int, and two frames of the largest side would not fit in one.
bool MakeShmBuffer(ShmBuffer& slot, int width, int height, std::string& error)
{
    const int stride = width * 4;
    // Widened before multiplying, so the check sees the true size: 30000 x 20000 gives 2400000000
    // bytes, over the 2147483647 an int holds, and is refused.
    const std::size_t bytes = static_cast<std::size_t>(stride) * static_cast<std::size_t>(height);
    if (bytes > static_cast<std::size_t>(INT32_MAX)) {
        error = "a frame of " + std::to_string(width) + "x" + std::to_string(height) + " is too large to share";
        return false;
    }
    const int fd = memfd_create("corvaplexine-wayland", MFD_CLOEXEC);
    // ftruncate fills the new file with zeros, which XRGB8888 shows as black.
    if (fd < 0 || ftruncate(fd, static_cast<off_t>(bytes)) != 0) {
        error = std::string("cannot make the shared memory for a frame: ") + std::strerror(errno);
        if (fd >= 0) close(fd);
        return false;
    }
    void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (memory == MAP_FAILED) {
        error = std::string("cannot map the shared memory for a frame: ") + std::strerror(errno);
        close(fd);
        return false;
    }
    wl_shm_pool* pool = wl_shm_create_pool(g_shm, fd, static_cast<int>(bytes));
    slot.buffer = wl_shm_pool_create_buffer(pool, 0, width, height, stride, WL_SHM_FORMAT_XRGB8888);
    slot.pixels = static_cast<std::uint32_t*>(memory);
    slot.bytes = bytes;
    slot.busy = false;
    wl_buffer_add_listener(slot.buffer, &kBufferListener, &slot);
    // The buffer keeps the pool's memory alive and the mapping outlasts its descriptor, so both
    // handles can go now.
    wl_shm_pool_destroy(pool);
    close(fd);
    return true;
}

}  // namespace

bool MakeShmBuffers(ShmBuffers& buffers, int width, int height, std::string& error)
{
    for (ShmBuffer& slot : buffers.slots) {
        if (!MakeShmBuffer(slot, width, height, error)) {
            // The second slot may fail after the first was made; freeing skips null members and
            // leaves width and height 0.
            FreeShmBuffers(buffers);
            return false;
        }
    }
    buffers.width = width;
    buffers.height = height;
    return true;
}

void FreeShmBuffers(ShmBuffers& buffers)
{
    for (ShmBuffer& slot : buffers.slots) {
        if (slot.buffer) wl_buffer_destroy(slot.buffer);
        if (slot.pixels) munmap(slot.pixels, slot.bytes);
        slot = ShmBuffer{};
    }
    buffers = ShmBuffers{};
}

ShmBuffer* IdleShmBuffer(ShmBuffers& buffers)
{
    for (ShmBuffer& slot : buffers.slots)
        if (slot.buffer && !slot.busy) return &slot;
    return nullptr;
}
