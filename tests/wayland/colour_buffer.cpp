/*
 * Paints the pixels through a temporary mapping of an anonymous memory file, then shares that file
 * with the compositor as a pool holding one buffer.
 */
#include "tests/wayland/colour_buffer.h"

#include <wayland-client.h>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>

wl_buffer* ColourBuffer(wl_shm* shm, int width, int height, std::uint32_t colour)
{
    // Four bytes a pixel, rows unpadded: 1280 x 720 gives stride 5120 and size 3686400.
    const int stride = width * 4, size = stride * height;
    const int fd = memfd_create("colour-buffer", MFD_CLOEXEC);
    if (fd < 0) return nullptr;
    // A new memory file is empty, and writing to pages past its end would raise SIGBUS.
    if (ftruncate(fd, size) < 0) {
        close(fd);
        return nullptr;
    }
    void* data = mmap(nullptr, static_cast<std::size_t>(size), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (data == MAP_FAILED) {
        close(fd);
        return nullptr;
    }
    std::fill_n(static_cast<std::uint32_t*>(data), static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                colour);
    munmap(data, static_cast<std::size_t>(size));
    wl_shm_pool* pool = wl_shm_create_pool(shm, fd, size);
    wl_buffer* buffer = wl_shm_pool_create_buffer(pool, 0, width, height, stride, WL_SHM_FORMAT_XRGB8888);
    // The buffer keeps the pool's memory alive.
    wl_shm_pool_destroy(pool);
    close(fd);
    return buffer;
}
