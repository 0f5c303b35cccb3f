/*
 * Parses a geometry text into sizes, offsets and the edges they count from, and later turns those
 * into a top-left corner. The two steps are apart because offsets from the right or bottom need
 * the screen's size, which parsing does not have. ParseGeometry splits the text at the x and the
 * first sign, and ParsePlace splits the rest at its second sign.
 */
#include "x11/window_geometry.h"

#include "saver/logic/animation.h"
#include "saver/logic/options.h"

namespace {

// A whole number from minimum to maximum.
bool ParseNumber(const std::string& text, int minimum, int maximum, int& number)
{
    long long value = 0;
    if (!ParseWhole(text.c_str(), value) || value < minimum || value > maximum) return false;
    number = static_cast<int>(value);
    return true;
}

// "{+-}X{+-}Y", or the empty text for no place.
bool ParsePlace(const std::string& text, WindowGeometry& geometry)
{
    if (text.empty()) return true;
    // The search starts at 1 to skip the first sign: "+10-20" finds the minus at 3, giving x 10
    // and y 20 from the bottom.
    const std::size_t second = text.find_first_of("+-", 1);
    if (second == std::string::npos) return false;
    geometry.placed = true;
    geometry.fromRight = text[0] == '-';
    geometry.fromBottom = text[second] == '-';
    return ParseNumber(text.substr(1, second - 1), 0, kMaxOffset, geometry.x) &&
           ParseNumber(text.substr(second + 1), 0, kMaxOffset, geometry.y);
}

}  // namespace

bool ParseGeometry(const std::string& text, WindowGeometry& geometry, std::string& error)
{
    // Parsed into a local, so a failed read leaves the caller's geometry as it was.
    WindowGeometry read;
    const std::size_t by = text.find_first_of("xX");
    const std::size_t place = text.find_first_of("+-");
    // For "1280x720+10-20", by is 4 and place is 8, so the height is the 3 characters from 5.
    // Without a place, npos as the length takes the rest.
    const bool fits = by != std::string::npos && (place == std::string::npos || place > by) &&
                      ParseNumber(text.substr(0, by), 1, kMaxFrameSide, read.width) &&
                      ParseNumber(text.substr(by + 1, place == std::string::npos ? place : place - by - 1), 1,
                                  kMaxFrameSide, read.height) &&
                      ParsePlace(place == std::string::npos ? "" : text.substr(place), read);
    if (!fits) {
        error = "--geometry wants WIDTHxHEIGHT or WIDTHxHEIGHT+X+Y, each side from 1 to " +
                std::to_string(kMaxFrameSide) + " and X and Y from 0 to " + std::to_string(kMaxOffset) + ", not '" +
                text + "'";
        return false;
    }
    geometry = read;
    return true;
}

void PlaceOnScreen(const WindowGeometry& geometry, int screenWidth, int screenHeight, int& x, int& y)
{
    // On a screen 1920 wide, a window 1280 wide with "-10" gets x 1920 - 1280 - 10 = 630. The
    // result is negative when window and offset exceed the screen.
    x = geometry.fromRight ? screenWidth - geometry.width - geometry.x : geometry.x;
    y = geometry.fromBottom ? screenHeight - geometry.height - geometry.y : geometry.y;
}
