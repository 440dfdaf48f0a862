#pragma once
// An RGBA8 texture on the GPU. CPU data is top row first; shaders flip v, so uv (0,0) is the
// bottom-left of the picture and (1,1) its top-right in meshes and in UI quads alike.
#include "engine/render/Image.h"

#include <glm/glm.hpp>
#include <memory>
#include <string>

namespace wag {

enum class TextureFilter { Linear, Nearest };

class Texture {
public:
    // Null (error logged) if the file cannot be read.
    static std::unique_ptr<Texture> FromFile(const std::string& path, bool mipmaps = true);
    static std::unique_ptr<Texture> FromImage(const Image& image, bool mipmaps = false);
    // `rgba` holds width * height * 4 bytes, top row first; null gives a cleared texture.
    static std::unique_ptr<Texture> FromPixels(int width, int height, const uint8_t* rgba,
                                               bool mipmaps = false);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Replaces all pixels (same size), e.g. a paint mask each frame it changes.
    void Update(const uint8_t* rgba);
    void Update(const Image& image);
    void SetFilter(TextureFilter filter);
    void SetRepeat(bool repeat);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    unsigned Id() const { return m_id; }
    // Changes with every upload and sampling change (see ContentStamp.h).
    uint64_t Stamp() const { return m_stamp; }
    // The texels {x, y, width, height} (top row first) outside which every texel is fully clear,
    // as of the last upload; empty when all are. The UI draws only that part of a mostly clear
    // picture such as a label.
    glm::ivec4 VisibleRect() const { return m_visible; }
    bool HasMipmaps() const { return m_mipmaps; }
    bool Repeats() const { return m_repeat; }

private:
    Texture() = default;
    unsigned m_id = 0;
    uint64_t m_stamp = 0;
    int m_width = 0;
    int m_height = 0;
    bool m_mipmaps = false;
    bool m_repeat = false;
    glm::ivec4 m_visible{0};
};

} // namespace wag
