// The size and place of the saver's own window, as --geometry gives them in
// X's form WIDTHxHEIGHT[{+-}X{+-}Y]: a plus counts X from the screen's left
// edge to the window's, a minus from the screen's right edge to the
// window's right edge (and Y likewise from the top or the bottom).
#pragma once

#include <string>

struct WindowGeometry {
    int width = 1280;
    int height = 720;
    bool placed = false;     // a place was given; otherwise the window manager chooses one
    int x = 0;               // offsets as given, from the edges the signs chose
    int y = 0;
    bool fromRight = false;  // X counts from the screen's right edge
    bool fromBottom = false;
};

// Reads WIDTHxHEIGHT (x or X between them), each side from 1 to
// kMaxFrameSide, with an optional place whose offsets are digits from 0 to
// kMaxOffset. False, with one line in error, for anything else.
bool ParseGeometry(const std::string& text, WindowGeometry& geometry, std::string& error);

// The largest offset: X's coordinates are 16-bit.
const int kMaxOffset = 32767;

// The top-left corner of a window of this geometry on a screen of this size.
void PlaceOnScreen(const WindowGeometry& geometry, int screenWidth, int screenHeight, int& x, int& y);
