#include "engine/render/Texture.h"

#include "engine/core/Log.h"
#include "engine/render/Gl.h"

namespace wag {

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
    std::vector<uint8_t> zeros;
    if (!rgba) {
        zeros.assign(size_t(width) * size_t(height) * 4, 0);
        rgba = zeros.data();
    }
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    if (mipmaps) gl::GenerateMipmap(GL_TEXTURE_2D);
    t->SetFilter(TextureFilter::Linear);
    t->SetRepeat(false);
    return t;
}

Texture::~Texture() {
    if (m_id && gl::Loaded()) gl::DeleteTextures(1, &m_id);
}

void Texture::Update(const uint8_t* rgba) {
    if (!rgba) return;
    gl::BindTexture(GL_TEXTURE_2D, m_id);
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl::TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    if (m_mipmaps) gl::GenerateMipmap(GL_TEXTURE_2D);
}

void Texture::Update(const Image& image) {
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
    GLint min = mag;
    if (m_mipmaps)
        min = filter == TextureFilter::Linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST;
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
}

void Texture::SetRepeat(bool repeat) {
    gl::BindTexture(GL_TEXTURE_2D, m_id);
    GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

} // namespace wag
