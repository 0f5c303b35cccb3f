#include "png_file.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Where encoded bytes go: a stdio file or a byte vector.
void WriteToFile(png_structp png, png_bytep data, png_size_t length)
{
    if (std::fwrite(data, 1, length, static_cast<std::FILE*>(png_get_io_ptr(png))) != length)
        png_error(png, "write error");
}

void AppendToVector(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void FlushNothing(png_structp) {}

// libpng reports errors by longjmp, so this function holds no object with a
// destructor; row is the caller's, 3 or 4 bytes per pixel as alpha says.
// Returns false on any libpng error.
bool EncodeRows(png_voidp sink, png_rw_ptr write, int width, int height, const std::uint32_t* pixels,
                bool alpha, png_byte* row)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, sink, write, FlushNothing);
    png_set_IHDR(png, info, width, height, 8, alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const int channels = alpha ? 4 : 3;
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* source = pixels + static_cast<std::size_t>(y) * width;
        png_byte* out = row;
        for (int x = 0; x < width; ++x) {
            out[0] = source[x] & 0xFF;
            out[1] = (source[x] >> 8) & 0xFF;
            out[2] = (source[x] >> 16) & 0xFF;
            if (alpha) out[3] = 0xFF;
            out += channels;
        }
        png_write_row(png, row);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

// mkstemp makes the file private; give it the mode a plain new file gets.
void UsualMode(int fd)
{
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
}

}  // namespace

bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint32_t>& pixels,
              std::string& error)
{
    std::string temp = path + ".XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    UsualMode(fd);
    std::FILE* file = fdopen(fd, "wb");
    if (!file) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        close(fd);
        unlink(temp.c_str());
        return false;
    }
    std::vector<png_byte> row(static_cast<std::size_t>(width) * 3);
    const bool encoded = EncodeRows(file, WriteToFile, width, height, pixels.data(), false, row.data());
    const int savedErrno = errno;
    const bool closed = std::fclose(file) == 0;
    if (!encoded || !closed || std::rename(temp.c_str(), path.c_str()) != 0) {
        error = "cannot write " + path + ": " + std::strerror(encoded && closed ? errno : savedErrno);
        unlink(temp.c_str());
        return false;
    }
    return true;
}

bool EncodeOpaquePng(int width, int height, const std::vector<std::uint32_t>& pixels,
                     std::vector<std::uint8_t>& png)
{
    png.clear();
    std::vector<png_byte> row(static_cast<std::size_t>(width) * 4);
    return EncodeRows(&png, AppendToVector, width, height, pixels.data(), true, row.data());
}
