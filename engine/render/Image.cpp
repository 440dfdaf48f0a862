/*
 * Holds pictures as one flat byte array and moves them to and from files through stb. At and Set
 * accept coordinates outside the picture: such reads give transparent black and such writes do
 * nothing, so callers need no clipping of their own.
 */
#include "engine/render/Image.h"

#include "engine/core/Log.h"

#include <cstring>
#include <stb_image.h>
#include <stb_image_write.h>

namespace wag {

Image::Image(int w, int h, glm::u8vec4 fill) : width(w), height(h) {
    pixels.resize(size_t(w) * size_t(h) * 4);
    for (size_t i = 0; i < pixels.size(); i += 4)
        std::memcpy(&pixels[i], &fill, 4);
}

glm::u8vec4 Image::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    // Rows follow each other without padding: in a picture 10 wide, (3, 2) starts at byte (2 * 10
    // + 3) * 4 = 92. The casts keep the product from overflowing int.
    const uint8_t* p = &pixels[(size_t(y) * size_t(width) + size_t(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::Set(int x, int y, glm::u8vec4 c) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    uint8_t* p = &pixels[(size_t(y) * size_t(width) + size_t(x)) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

Image LoadImage(const std::string& path) {
    int w = 0, h = 0, channels = 0;
    // The last 4 makes stb deliver RGBA whatever the file stores, which the size computed below
    // relies on.
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data) {
        Log::Error("image not loaded: " + path + " (" +
                   (stbi_failure_reason() ? stbi_failure_reason() : "?") + ")");
        return {};
    }
    Image img;
    img.width = w;
    img.height = h;
    img.pixels.assign(data, data + size_t(w) * size_t(h) * 4);
    stbi_image_free(data);
    return img;
}

bool SavePng(const Image& image, const std::string& path) {
    if (image.Empty()) {
        Log::Error("SavePng: empty image for " + path);
        return false;
    }
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4)) {
        Log::Error("SavePng: cannot write " + path);
        return false;
    }
    return true;
}

} // namespace wag
