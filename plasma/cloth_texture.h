// An item's texture of the cloth on an OpenGL scene graph, kept for as long
// as the item's node and filled in place: the first upload, and one after a
// change of size, allocate it (glTexImage2D); every other new frame is
// written over it (glTexSubImage2D), straight from the cloth's pixels, with
// no copy of them on the way and no new texture a frame.
#pragma once

#include <QSGTexture>

class ClothTexture : public QSGTexture {
public:
    // Null when the current context cannot take the cloth's pixels as they
    // are (an OpenGL ES without BGRA textures).
    static ClothTexture* Create();
    ~ClothTexture() override;

    // Fills the texture, width x height, with the cloth's top-left part,
    // on the scene graph's thread with its context current; false when the
    // context refused the memory or the size, and the texture is then
    // empty.
    bool Upload(int width, int height);

    int textureId() const override { return static_cast<int>(id_); }
    QSize textureSize() const override { return size_; }
    bool hasAlphaChannel() const override { return false; }
    bool hasMipmaps() const override { return false; }
    void bind() override;

private:
    ClothTexture(bool gles, bool rowLength);

    unsigned id_ = 0;
    QSize asked_;  // the part last allocated for
    QSize size_;   // the texture's, what of that part fits
    bool gles_;       // OpenGL ES: the BGRA extension's internal format
    bool rowLength_;  // GL_UNPACK_ROW_LENGTH can pick the part's rows
    bool optionsSet_ = false;  // the filtering has been applied once
};
