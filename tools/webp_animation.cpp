#include "tools/webp_animation.h"

#include "render/pixel_format.h"
#include "posix/whole_file.h"

#include <webp/encode.h>
#include <webp/mux.h>

namespace {

// Lossy frames at this quality keep five seconds of a 960 x 540 cloth near
// 1.6 MB, well within 3 MB, with its flat triangles and edges clean.
const float kQuality = 85.0f;

// libwebp's ARGB pixels, 0xAARRGGBB, opaque.
const PixelFormat kWebPFormat = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};

}  // namespace

WebPAnimation::WebPAnimation(int width, int height, int framesPerSecond)
    : width_(width), height_(height), framesPerSecond_(framesPerSecond)
{
    WebPAnimEncoderOptions options;
    WebPAnimEncoderOptionsInit(&options);
    // Every frame whole. Between key frames the encoder keeps a pixel that
    // changed by a few levels as it was, and the cloth's hues drift by that
    // much per frame: blocks of stale colour would build up frame after frame.
    options.kmax = 1;
    encoder_ = WebPAnimEncoderNew(width, height, &options);
}

WebPAnimation::~WebPAnimation()
{
    WebPAnimEncoderDelete(encoder_);
}

int WebPAnimation::FrameStart(int index) const
{
    return static_cast<int>(static_cast<long long>(index) * 1000 / framesPerSecond_);
}

bool WebPAnimation::AddFrame(const std::uint32_t* pixels, std::string& error)
{
    WebPConfig config;
    WebPPicture picture;
    if (!encoder_ || !WebPConfigInit(&config) || !WebPPictureInit(&picture)) {
        error = "cannot start libwebp's animation encoder";
        return false;
    }
    config.quality = kQuality;
    picture.use_argb = 1;
    picture.width = width_;
    picture.height = height_;
    if (!WebPPictureAlloc(&picture)) {
        error = "out of memory for a frame of the animation";
        return false;
    }
    for (int y = 0; y < height_; ++y) {
        const std::uint32_t* source = pixels + static_cast<std::size_t>(y) * width_;
        std::uint32_t* target = picture.argb + static_cast<std::size_t>(y) * picture.argb_stride;
        for (int x = 0; x < width_; ++x) target[x] = ConvertColor(source[x], kWebPFormat);
    }
    const bool added = WebPAnimEncoderAdd(encoder_, &picture, FrameStart(frames_), &config);
    WebPPictureFree(&picture);
    if (!added) {
        error = std::string("cannot encode a frame: ") + WebPAnimEncoderGetError(encoder_);
        return false;
    }
    ++frames_;
    return true;
}

bool WebPAnimation::Write(const std::string& path, std::string& error)
{
    WebPData data;
    WebPDataInit(&data);
    if (!encoder_ || !WebPAnimEncoderAdd(encoder_, nullptr, FrameStart(frames_), nullptr) ||
        !WebPAnimEncoderAssemble(encoder_, &data)) {
        error = "cannot assemble the animation " + path;
        return false;
    }
    const std::vector<std::uint8_t> bytes(data.bytes, data.bytes + data.size);
    WebPDataClear(&data);
    return WriteWholeFile(path, bytes, error);
}
