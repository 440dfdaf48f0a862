/*
 * Uploads RGBA8 pixels to GL textures and keeps, beside each one, facts about its content that can
 * be read without touching the GPU. Files and images funnel into one upload path, which allocates
 * storage, scans alpha for the visible bounds and then sets sampling. A later upload must have the
 * same size; it rewrites the texels and refreshes mipmaps, bounds and stamp together so they
 * cannot drift apart. Creating, updating and changing sampling all leave the texture bound to
 * GL_TEXTURE_2D on the active unit, so callers cannot count on their earlier binding.
 */
#include "engine/render/Texture.h"

#include "engine/core/Log.h"
#include "engine/render/ContentStamp.h"
#include "engine/render/Gl.h"

namespace wag {

namespace {

// Bounds of the texels with any alpha. Rows are scanned from both ends and each row only as far
// as it can still widen the bounds, so a label or a full paint mask costs little.
glm::ivec4 VisibleBounds(int width, int height, const uint8_t* rgba) {
    auto alpha = [&](int x, int y) { return rgba[(size_t(y) * size_t(width) + size_t(x)) * 4 + 3]; };
    auto rowEmpty = [&](int y) {
        for (int x = 0; x < width; ++x)
            if (alpha(x, y)) return false;
        return true;
    };
    int top = 0, bottom = height;
    while (top < height && rowEmpty(top))
        ++top;
    // A fully clear picture must leave here: the scan from the bottom has no limit of its own and
    // relies on row `top` holding a visible texel to stop it.
    if (top == height) return glm::ivec4(0);
    while (rowEmpty(bottom - 1))
        --bottom;
    int left = width, right = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < left; ++x)
            if (alpha(x, y)) {
                left = x;
                break;
            }
        // `right` is exclusive, so once it is 5 later rows are searched only down to x = 5, the
        // first column that would widen it.
        for (int x = width - 1; x >= right; --x)
            if (alpha(x, y)) {
                right = x + 1;
                break;
            }
    }
    return {left, top, right - left, bottom - top};
}

} // namespace

std::unique_ptr<Texture> Texture::FromFile(const std::string& path, bool mipmaps) {
    Image img = LoadImage(path);
    if (img.Empty()) return nullptr;
    return FromImage(img, mipmaps);
}

std::unique_ptr<Texture> Texture::FromImage(const Image& image, bool mipmaps) {
    if (image.Empty()) {
        Log::Error("Texture: empty image");
        return nullptr;
    }
    return FromPixels(image.width, image.height, image.pixels.data(), mipmaps);
}

std::unique_ptr<Texture> Texture::FromPixels(int width, int height, const uint8_t* rgba, bool mipmaps) {
    if (width <= 0 || height <= 0 || !gl::Loaded()) {
        Log::Error("Texture: bad size or no GL context");
        return nullptr;
    }
    std::unique_ptr<Texture> t(new Texture());
    t->m_width = width;
    t->m_height = height;
    t->m_mipmaps = mipmaps;
    gl::GenTextures(1, &t->m_id);
    gl::BindTexture(GL_TEXTURE_2D, t->m_id);
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Declared outside the branch because `rgba` may point into it until both the upload and the
    // bounds scan have read it.
    std::vector<uint8_t> zeros;
    if (!rgba) {
        zeros.assign(size_t(width) * size_t(height) * 4, 0);
        rgba = zeros.data();
    }
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    if (mipmaps) gl::GenerateMipmap(GL_TEXTURE_2D);
    t->m_visible = VisibleBounds(width, height, rgba);
    t->m_stamp = NewContentStamp();
    // Needs m_mipmaps already set. GL's default minifying filter expects mipmaps, so a texture
    // without them would be incomplete until this call.
    t->SetFilter(TextureFilter::Linear);
    t->SetRepeat(false);
    return t;
}

Texture::~Texture() {
    // Deleting needs the GL functions, so the name is dropped without a call when they are not
    // loaded.
    if (m_id && gl::Loaded()) gl::DeleteTextures(1, &m_id);
}

void Texture::Update(const uint8_t* rgba) {
    if (!rgba) return;
    gl::BindTexture(GL_TEXTURE_2D, m_id);
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl::TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // The upload above writes level 0 only; the smaller levels would keep showing the old picture.
    if (m_mipmaps) gl::GenerateMipmap(GL_TEXTURE_2D);
    m_visible = VisibleBounds(m_width, m_height, rgba);
    m_stamp = NewContentStamp();
}

void Texture::Update(const Image& image) {
    // The pointer overload reads m_width * m_height * 4 bytes unchecked, so a smaller image would
    // be read past its end.
    if (image.width != m_width || image.height != m_height) {
        Log::Error("Texture::Update: size " + std::to_string(image.width) + "x" +
                   std::to_string(image.height) + " does not match " + std::to_string(m_width) + "x" +
                   std::to_string(m_height));
        return;
    }
    Update(image.pixels.data());
}

void Texture::SetFilter(TextureFilter filter) {
    gl::BindTexture(GL_TEXTURE_2D, m_id);
    GLint mag = filter == TextureFilter::Linear ? GL_LINEAR : GL_NEAREST;
    // GL accepts mipmap modes for minifying only, so magnifying keeps the plain filter.
    GLint min = mag;
    if (m_mipmaps)
        min = filter == TextureFilter::Linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST;
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    m_stamp = NewContentStamp();
}

void Texture::SetRepeat(bool repeat) {
    gl::BindTexture(GL_TEXTURE_2D, m_id);
    m_repeat = repeat;
    GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    m_stamp = NewContentStamp();
}

} // namespace wag
