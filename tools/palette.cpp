/*
 * Reduces an image to a small palette by median cut and maps its pixels to palette indices.
 * MedianCutPalette keeps one array of colours divided into adjoining boxes, and repeatedly splits
 * the box that WidestChannel finds most spread out. MeanColor then turns each box into one palette
 * entry. MapToPalette does not use the boxes: it searches the finished palette for each pixel, so
 * a pixel may get another box's colour if that is nearer.
 */
#include "tools/palette.h"

#include <algorithm>
#include <iterator>

namespace {

// Channel 0 is the lowest byte: for 0x102030 it is 0x30, and channel 2 is 0x10.
unsigned Channel(COLORREF color, int channel)
{
    return (color >> (8 * channel)) & 0xFF;
}

// The channel (0 red, 1 green, 2 blue) in which the colours spread most,
// and that spread.
std::pair<int, unsigned> WidestChannel(std::vector<COLORREF>::const_iterator first,
                                       std::vector<COLORREF>::const_iterator last)
{
    std::pair<int, unsigned> widest{0, 0};
    for (int channel = 0; channel < 3; ++channel) {
        // lo and hi are dereferenced below, so the range must not be empty.
        const auto [lo, hi] = std::minmax_element(first, last, [channel](COLORREF a, COLORREF b) {
            return Channel(a, channel) < Channel(b, channel);
        });
        const unsigned spread = Channel(*hi, channel) - Channel(*lo, channel);
        // On a tie the earlier channel stays. A range of one colour leaves the spread at 0, which
        // MedianCutPalette takes as nothing left to cut.
        if (spread > widest.second) widest = {channel, spread};
    }
    return widest;
}

COLORREF MeanColor(std::vector<COLORREF>::const_iterator first, std::vector<COLORREF>::const_iterator last)
{
    double sum[3] = {0, 0, 0};
    for (auto it = first; it != last; ++it)
        for (int channel = 0; channel < 3; ++channel) sum[channel] += Channel(*it, channel);
    const double n = static_cast<double>(std::distance(first, last));
    // Adding 0.5 rounds to nearest: values 10 and 13 have the mean 11.5 and give 12.
    return MakeColor(unsigned(sum[0] / n + 0.5), unsigned(sum[1] / n + 0.5), unsigned(sum[2] / n + 0.5));
}

unsigned SquaredDistance(COLORREF a, COLORREF b)
{
    unsigned sum = 0;
    for (int channel = 0; channel < 3; ++channel) {
        // Signed, because an unsigned difference would wrap when b's channel is the larger.
        const int d = int(Channel(a, channel)) - int(Channel(b, channel));
        sum += unsigned(d * d);
    }
    return sum;
}

std::uint8_t NearestIndex(COLORREF color, const std::vector<COLORREF>& palette)
{
    std::size_t best = 0;
    for (std::size_t i = 1; i < palette.size(); ++i)
        if (SquaredDistance(color, palette[i]) < SquaredDistance(color, palette[best])) best = i;
    // The index fits a byte for palettes of up to 256 colours. Equal distances keep the lowest
    // index.
    return static_cast<std::uint8_t>(best);
}

}  // namespace

std::vector<COLORREF> MedianCutPalette(const std::vector<std::uint32_t>& pixels, std::size_t count)
{
    // A copy, since sorting must not disturb the caller's pixel order. Repeated colours stay in,
    // so frequent ones weigh more in the medians and means.
    std::vector<COLORREF> colors(pixels.begin(), pixels.end());
    // Boxes are ranges of colors, given by where each one ends.
    std::vector<std::size_t> ends{colors.size()};
    while (ends.size() < count) {
        std::size_t widestBox = 0, begin = 0, widestBegin = 0;
        std::pair<int, unsigned> widest{0, 0};
        // begin takes this box's end before box advances, as that is where the next box starts.
        for (std::size_t box = 0; box < ends.size(); begin = ends[box], ++box) {
            const auto spread = WidestChannel(colors.begin() + begin, colors.begin() + ends[box]);
            if (spread.second > widest.second) {
                widest = spread;
                widestBox = box;
                widestBegin = begin;
            }
        }
        if (widest.second == 0) break;  // every box holds one colour
        const auto first = colors.begin() + widestBegin;
        const auto last = colors.begin() + ends[widestBox];
        const int channel = widest.first;
        // Sorting moves colours only within this box, so the other boxes' ends stay valid.
        std::sort(first, last, [channel](COLORREF a, COLORREF b) { return Channel(a, channel) < Channel(b, channel); });
        // Cut at the median, moved off a run of equal values so that both
        // halves are non-empty and no colour is split between them.
        auto cut = first + (last - first) / 2;
        const unsigned median = Channel(*cut, channel);
        // For 1 5 5 5 the median is 5 and the cut falls before the first 5. For 5 5 5 9 that would
        // be the box's start, so the cut moves behind the last 5. A spread above 0 guarantees a
        // larger value there.
        cut = std::lower_bound(first, last, median,
                               [channel](COLORREF c, unsigned value) { return Channel(c, channel) < value; });
        if (cut == first)
            cut = std::upper_bound(first, last, median,
                                   [channel](unsigned value, COLORREF c) { return value < Channel(c, channel); });
        // The new end closes the lower half; the old end, now one place later, closes the upper
        // half.
        ends.insert(ends.begin() + widestBox, static_cast<std::size_t>(cut - colors.begin()));
    }
    std::vector<COLORREF> palette;
    std::size_t begin = 0;
    for (std::size_t end : ends) {
        if (end > begin) palette.push_back(MeanColor(colors.begin() + begin, colors.begin() + end));
        begin = end;
    }
    // Holds fewer than count colours when the cutting stopped early.
    return palette;
}

std::vector<std::uint8_t> MapToPalette(const std::vector<std::uint32_t>& pixels,
                                       const std::vector<COLORREF>& palette)
{
    std::vector<std::uint8_t> indices;
    indices.reserve(pixels.size());
    for (std::uint32_t pixel : pixels) indices.push_back(NearestIndex(pixel, palette));
    return indices;
}
