#include "plasma/cloth_texture.h"

#include "saver/logic/pixel_cloth.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>

#include <algorithm>
#include <new>

namespace {

// The cloth's words 0xAARRGGBB are, in memory, bytes B, G, R, A: OpenGL's
// BGRA (desktop OpenGL 1.2, or OpenGL ES's GL_EXT_texture_format_BGRA8888).
constexpr GLenum kBgra = 0x80E1;
constexpr GLenum kUnpackRowLength = 0x0CF2;  // desktop OpenGL, OpenGL ES 3

// Errors left by others, so that the next glGetError is ours; a lost
// context may repeat its error, hence the bound.
void ClearErrors(QOpenGLFunctions* gl)
{
    for (int i = 0; i < 8 && gl->glGetError() != GL_NO_ERROR; ++i) {}
}

}  // namespace

ClothTexture* ClothTexture::Create()
{
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (!context) return nullptr;
    const bool gles = context->isOpenGLES();
    if (gles && !context->hasExtension("GL_EXT_texture_format_BGRA8888")) return nullptr;
    const bool rowLength = !gles || context->format().majorVersion() >= 3 ||
                           context->hasExtension("GL_EXT_unpack_subimage");
    auto* texture = new (std::nothrow) ClothTexture(gles, rowLength);
    if (!texture) return nullptr;
    context->functions()->glGenTextures(1, &texture->id_);
    if (texture->id_ == 0) {
        delete texture;
        return nullptr;
    }
    return texture;
}

ClothTexture::ClothTexture(bool gles, bool rowLength) : gles_(gles), rowLength_(rowLength) {}

// The node that owns the texture goes on the scene graph's thread, its
// context current; without one (the context already gone) the texture went
// with it.
ClothTexture::~ClothTexture()
{
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (id_ != 0 && context) context->functions()->glDeleteTextures(1, &id_);
}

bool ClothTexture::Upload(int width, int height)
{
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (!context || !g_clothPixels || width < 1 || height < 1 || width > g_clothWidth || height > g_clothHeight)
        return false;
    QOpenGLFunctions* gl = context->functions();
    gl->glBindTexture(GL_TEXTURE_2D, id_);
    if (asked_ != QSize(width, height)) {
        // A part larger than the context's textures shows what fits; the
        // part asked for is kept, so that such a part is not made anew
        // each frame.
        asked_ = size_ = QSize();
        GLint largest = 0;
        gl->glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
        if (largest < 1) return false;
        const QSize fits(std::min(width, static_cast<int>(largest)), std::min(height, static_cast<int>(largest)));
        ClearErrors(gl);
        gl->glTexImage2D(GL_TEXTURE_2D, 0, gles_ ? kBgra : GL_RGBA, fits.width(), fits.height(), 0, kBgra,
                         GL_UNSIGNED_BYTE, nullptr);
        if (gl->glGetError() != GL_NO_ERROR) return false;
        asked_ = QSize(width, height);
        size_ = fits;
    }
    width = size_.width();
    height = size_.height();
    if (width == g_clothWidth || rowLength_) {
        if (width != g_clothWidth) gl->glPixelStorei(kUnpackRowLength, g_clothWidth);
        gl->glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, kBgra, GL_UNSIGNED_BYTE, g_clothPixels);
        if (width != g_clothWidth) gl->glPixelStorei(kUnpackRowLength, 0);
    } else {
        for (int y = 0; y < height; ++y)
            gl->glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, width, 1, kBgra, GL_UNSIGNED_BYTE,
                                g_clothPixels + static_cast<std::size_t>(y) * g_clothWidth);
    }
    return true;
}

void ClothTexture::bind()
{
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (!context) return;
    context->functions()->glBindTexture(GL_TEXTURE_2D, id_);
    updateBindOptions(!optionsSet_);
    optionsSet_ = true;
}
