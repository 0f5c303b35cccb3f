/*
 * Encodes 0x00BBGGRR pixels as PNG through libpng, either into a file or into a byte vector. Both
 * public functions allocate one row buffer and hand it to EncodeRows, which converts and writes
 * the picture row by row while AppendToVector collects the encoded bytes. The file variant touches
 * the disk only after the whole picture has been encoded, so a libpng failure leaves the path as
 * it was.
 */
#include "tools/png_file.h"

#include "posix/whole_file.h"

#include <png.h>

namespace {

// Where libpng's encoded bytes go: a byte vector.
void AppendToVector(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// A vector has nothing to flush, but a null callback would make libpng fall back to its own flush,
// which takes the io pointer for a FILE*.
void FlushNothing(png_structp) {}

// libpng reports errors by longjmp, so this function holds no object with a
// destructor; row is the caller's, 3 or 4 bytes per pixel as alpha says.
// Returns false on any libpng error.
bool EncodeRows(std::vector<std::uint8_t>* sink, int width, int height, const std::uint32_t* pixels, bool alpha,
                png_byte* row)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // A libpng error in any later call returns here with a nonzero value. Both pointers are set
    // before setjmp and not changed until the final destroy, so they are still valid to free after
    // the jump.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, sink, AppendToVector, FlushNothing);
    png_set_IHDR(png, info, width, height, 8, alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const int channels = alpha ? 4 : 3;
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* source = pixels + static_cast<std::size_t>(y) * width;
        png_byte* out = row;
        for (int x = 0; x < width; ++x) {
            // Red is the low byte: 0x00112233 is written as 33 22 11.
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

}  // namespace

bool WritePng(const std::string& path, int width, int height, const std::uint32_t* pixels, std::string& error)
{
    std::vector<std::uint8_t> png;
    std::vector<png_byte> row(static_cast<std::size_t>(width) * 3);
    if (!EncodeRows(&png, width, height, pixels, false, row.data())) {
        error = "cannot encode " + path + " as PNG";
        return false;
    }
    return WriteWholeFile(path, png, error);
}

bool EncodeOpaquePng(int width, int height, const std::vector<std::uint32_t>& pixels,
                     std::vector<std::uint8_t>& png)
{
    // AppendToVector only adds at the end, so old contents would otherwise precede the PNG
    // signature.
    png.clear();
    std::vector<png_byte> row(static_cast<std::size_t>(width) * 4);
    return EncodeRows(&png, width, height, pixels.data(), true, row.data());
}
