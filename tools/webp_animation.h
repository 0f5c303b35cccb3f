// An animated WebP made through libwebp's animation encoder (WebPAnimEncoder):
// frames of COLORREF pixels go in one at a time, each shown for an equal
// share of a second at a given rate, and the file is written at the end.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct WebPAnimEncoder;

class WebPAnimation {
public:
    // An animation of width x height frames at framesPerSecond.
    WebPAnimation(int width, int height, int framesPerSecond);
    ~WebPAnimation();
    WebPAnimation(const WebPAnimation&) = delete;
    WebPAnimation& operator=(const WebPAnimation&) = delete;

    // Encodes the next frame: width x height pixels 0x00BBGGRR, rows from the
    // top. On failure returns false and sets error to one line.
    bool AddFrame(const std::uint32_t* pixels, std::string& error);

    // Ends the last frame, assembles the animation and writes it to path,
    // whole or not at all (WriteWholeFile). On failure returns false and sets
    // error to one line.
    bool Write(const std::string& path, std::string& error);

    int FrameCount() const { return frames_; }

private:
    // When frame number index begins, in whole milliseconds: frames keep an
    // exact rate on average, each lasting 1000 / framesPerSecond rounded
    // down or up.
    int FrameStart(int index) const;

    WebPAnimEncoder* encoder_;
    int width_;
    int height_;
    int framesPerSecond_;
    int frames_ = 0;
};
