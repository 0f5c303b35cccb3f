// The tests' screenshots under KWin: one output's picture at its device
// pixels, asked of KWin's screenshot interface on the session bus, written
// as a PNG file. KWin hands the pixels through a pipe as a raw image whose
// size, row length and pixel format come in the call's answer.
//   kwin_screenshot OUTPUT FILE
// Exit codes: 0 when the file was written; 1 when KWin refused or answered
// with something else than 32-bit pixels; 2 for a bad command line.
#include "tools/png_file.h"

#include <systemd/sd-bus.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// QImage's formats that KWin may answer with; each a native 32-bit word
// 0xAARRGGBB (the alpha unused or opaque on a screen).
const std::uint32_t kFormatRgb32 = 4;
const std::uint32_t kFormatArgb32 = 5;
const std::uint32_t kFormatArgb32Premultiplied = 6;

struct RawImage {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t stride = 0;
    std::uint32_t format = 0;
};

int Fail(const std::string& message)
{
    std::fprintf(stderr, "kwin_screenshot: %s\n", message.c_str());
    return 1;
}

// Reads the answer's dictionary: the keys of the raw image, each a uint.
int ReadAnswer(sd_bus_message* reply, RawImage& image)
{
    int r = sd_bus_message_enter_container(reply, 'a', "{sv}");
    if (r < 0) return r;
    while ((r = sd_bus_message_enter_container(reply, 'e', "sv")) > 0) {
        const char* key = nullptr;
        if ((r = sd_bus_message_read(reply, "s", &key)) < 0) return r;
        std::uint32_t* field = nullptr;
        if (std::strcmp(key, "width") == 0) field = &image.width;
        if (std::strcmp(key, "height") == 0) field = &image.height;
        if (std::strcmp(key, "stride") == 0) field = &image.stride;
        if (std::strcmp(key, "format") == 0) field = &image.format;
        const char* contents = nullptr;
        if ((r = sd_bus_message_peek_type(reply, nullptr, &contents)) < 0) return r;
        if (field && contents && std::strcmp(contents, "u") == 0)
            r = sd_bus_message_read(reply, "v", "u", field);
        else
            r = sd_bus_message_skip(reply, "v");
        if (r < 0) return r;
        if ((r = sd_bus_message_exit_container(reply)) < 0) return r;
    }
    if (r < 0) return r;
    return sd_bus_message_exit_container(reply);
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: kwin_screenshot OUTPUT FILE\n");
        return 2;
    }
    sd_bus* bus = nullptr;
    if (int r = sd_bus_open_user(&bus); r < 0) return Fail(std::string("no session bus: ") + std::strerror(-r));
    int pipe_fds[2];
    if (pipe2(pipe_fds, O_CLOEXEC) != 0) return Fail(std::string("no pipe: ") + std::strerror(errno));

    sd_bus_error error = SD_BUS_ERROR_NULL;
    sd_bus_message* reply = nullptr;
    // The call returns once KWin has the picture; it writes it to the pipe
    // after its answer, and closes its end when done.
    int r = sd_bus_call_method(bus, "org.kde.KWin", "/org/kde/KWin/ScreenShot2", "org.kde.KWin.ScreenShot2",
                               "CaptureScreen", &error, &reply, "sa{sv}h", argv[1], 1, "native-resolution", "b", 1,
                               pipe_fds[1]);
    close(pipe_fds[1]);
    if (r < 0) return Fail(std::string("KWin refused the screenshot: ") + (error.message ? error.message : std::strerror(-r)));
    RawImage image;
    if (ReadAnswer(reply, image) < 0) return Fail("KWin's answer cannot be read");
    if (image.format != kFormatRgb32 && image.format != kFormatArgb32 && image.format != kFormatArgb32Premultiplied)
        return Fail("KWin answered with image format " + std::to_string(image.format));
    if (image.width == 0 || image.height == 0 || image.stride < image.width * 4)
        return Fail("KWin answered with an image of no size");

    std::vector<std::uint8_t> raw(static_cast<std::size_t>(image.stride) * image.height);
    std::size_t got = 0;
    while (got < raw.size()) {
        const ssize_t n = read(pipe_fds[0], raw.data() + got, raw.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    close(pipe_fds[0]);
    sd_bus_message_unref(reply);
    sd_bus_error_free(&error);
    sd_bus_flush_close_unref(bus);
    if (got < raw.size()) return Fail("KWin sent " + std::to_string(got) + " of " + std::to_string(raw.size()) + " bytes");

    // 0xAARRGGBB to the PNG writer's 0x00BBGGRR.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(image.width) * image.height);
    for (std::uint32_t y = 0; y < image.height; ++y) {
        for (std::uint32_t x = 0; x < image.width; ++x) {
            std::uint32_t p;
            std::memcpy(&p, raw.data() + static_cast<std::size_t>(y) * image.stride + x * 4u, 4);
            pixels[static_cast<std::size_t>(y) * image.width + x] =
                ((p >> 16) & 0xFFu) | (p & 0xFF00u) | ((p & 0xFFu) << 16);
        }
    }
    std::string message;
    if (!WritePng(argv[2], static_cast<int>(image.width), static_cast<int>(image.height), pixels.data(), message))
        return Fail(message);
    return 0;
}
