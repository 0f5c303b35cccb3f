#include "tools/icon_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace {

void PutWord(std::vector<std::uint8_t>& out, unsigned value)
{
    out.push_back(value & 0xFF);
    out.push_back((value >> 8) & 0xFF);
}

void PutDword(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    PutWord(out, value & 0xFFFF);
    PutWord(out, value >> 16);
}

// Bytes in one row of a DIB: rows are padded to whole 32-bit words.
std::size_t RowBytes(int width, int bitCount)
{
    return (static_cast<std::size_t>(width) * bitCount + 31) / 32 * 4;
}

// BITMAPINFOHEADER of an icon image: the height counts the colour bits and
// the AND mask, so it is twice the image's. The palette follows it.
std::vector<std::uint8_t> DibHeader(int size, int bitCount, std::size_t paletteSize)
{
    std::vector<std::uint8_t> out;
    const std::size_t bits = size * (RowBytes(size, bitCount) + RowBytes(size, 1));
    PutDword(out, 40);                // biSize
    PutDword(out, size);              // biWidth
    PutDword(out, 2 * size);          // biHeight
    PutWord(out, 1);                  // biPlanes
    PutWord(out, bitCount);           // biBitCount
    PutDword(out, 0);                 // biCompression: BI_RGB
    PutDword(out, static_cast<std::uint32_t>(bits));  // biSizeImage
    PutDword(out, 0);                 // biXPelsPerMeter
    PutDword(out, 0);                 // biYPelsPerMeter
    PutDword(out, static_cast<std::uint32_t>(paletteSize));  // biClrUsed
    PutDword(out, 0);                 // biClrImportant
    return out;
}

// The all-zero AND mask of an opaque image: every pixel shows its colour.
void PutOpaqueMask(std::vector<std::uint8_t>& out, int size)
{
    out.insert(out.end(), size * RowBytes(size, 1), 0);
}

// A row's bytes padded to the DIB's row length.
void PutRow(std::vector<std::uint8_t>& out, std::vector<std::uint8_t>& row, std::size_t rowBytes)
{
    row.resize(rowBytes, 0);
    out.insert(out.end(), row.begin(), row.end());
}

}  // namespace

IconImage PalettedIconImage(int size, int bitCount, const std::vector<COLORREF>& palette,
                            const std::vector<std::uint8_t>& indices)
{
    IconImage image{size, bitCount, DibHeader(size, bitCount, palette.size())};
    std::vector<std::uint8_t>& out = image.data;
    for (COLORREF color : palette) {  // RGBQUAD: blue, green, red, reserved
        out.push_back(BlueOf(color));
        out.push_back(GreenOf(color));
        out.push_back(RedOf(color));
        out.push_back(0);
    }
    const int perByte = 8 / bitCount;
    for (int y = size - 1; y >= 0; --y) {  // DIB rows run from the bottom
        std::vector<std::uint8_t> row;
        for (int x = 0; x < size; x += perByte) {
            unsigned byte = 0;
            for (int k = 0; k < perByte; ++k) {  // the leftmost pixel in the high bits
                const unsigned index = x + k < size ? indices[static_cast<std::size_t>(y) * size + x + k] : 0;
                byte |= index << (8 - bitCount * (k + 1));
            }
            row.push_back(static_cast<std::uint8_t>(byte));
        }
        PutRow(out, row, RowBytes(size, bitCount));
    }
    PutOpaqueMask(out, size);
    return image;
}

IconImage TrueColorIconImage(int size, int bitCount, const std::vector<std::uint32_t>& pixels)
{
    IconImage image{size, bitCount, DibHeader(size, bitCount, 0)};
    std::vector<std::uint8_t>& out = image.data;
    for (int y = size - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row;
        for (int x = 0; x < size; ++x) {
            const COLORREF color = pixels[static_cast<std::size_t>(y) * size + x];
            row.push_back(BlueOf(color));
            row.push_back(GreenOf(color));
            row.push_back(RedOf(color));
            if (bitCount == 32) row.push_back(255);
        }
        PutRow(out, row, RowBytes(size, bitCount));
    }
    PutOpaqueMask(out, size);
    return image;
}

IconImage PngIconImage(int size, std::vector<std::uint8_t> png)
{
    return IconImage{size, 32, std::move(png)};
}

bool WriteIconFile(const std::string& path, const std::vector<IconImage>& images, std::string& error)
{
    std::vector<std::uint8_t> out;
    PutWord(out, 0);              // idReserved
    PutWord(out, 1);              // idType: icon
    PutWord(out, images.size());  // idCount
    std::size_t offset = 6 + 16 * images.size();
    for (const IconImage& image : images) {  // ICONDIRENTRY; 256 is stored as 0
        out.push_back(image.size & 0xFF);
        out.push_back(image.size & 0xFF);
        out.push_back(image.bitCount == 4 ? 16 : 0);  // bColorCount: 0 for 8 bits and more
        out.push_back(0);
        PutWord(out, 1);  // wPlanes
        PutWord(out, image.bitCount);
        PutDword(out, static_cast<std::uint32_t>(image.data.size()));
        PutDword(out, static_cast<std::uint32_t>(offset));
        offset += image.data.size();
    }
    for (const IconImage& image : images) out.insert(out.end(), image.data.begin(), image.data.end());

    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    file.close();
    if (!file) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}
