#pragma once
// RGBA8 pixels on the CPU, top row first (like PNG files and screen coordinates).
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace wag {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels; // width * height * 4, straight alpha

    Image() = default;
    Image(int w, int h, glm::u8vec4 fill = {0, 0, 0, 0});
    bool Empty() const { return width <= 0 || height <= 0; }
    glm::u8vec4 At(int x, int y) const;
    void Set(int x, int y, glm::u8vec4 c);
};

// Empty image (and an error logged) when the file is missing or not a PNG/JPEG stb can read.
Image LoadImage(const std::string& path);
bool SavePng(const Image& image, const std::string& path);

} // namespace wag
