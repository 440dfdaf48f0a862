/*
 * Gives the GL tests their window and renderer, a brightness probe for images and a sphere to
 * draw. The suite setup copies the shared pointers, and the setup of each test skips when the
 * renderer is null. A missing window leaves the renderer null too, so that one check covers both.
 */
#include "GlFixture.h"

#include "TestGl.h"

#include "engine/core/Log.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

namespace wag::test {

Window* GlTest::s_window = nullptr;
Renderer* GlTest::s_renderer = nullptr;

void GlTest::SetUpTestSuite() {
    TestGl& gl = SharedTestGl(SIZE, SIZE);
    s_window = gl.window;
    s_renderer = gl.renderer;
}

void GlTest::SetUp() {
    if (!s_renderer) GTEST_SKIP() << "no GL context could be made on this machine";
}

float GlTest::Brightness(const Image& img, int x, int y, int radius) {
    float sum = 0;
    int n = 0;
    // Radius 2 averages 5 * 5 = 25 pixels. The coordinates go to At unclamped, so keep the square
    // inside the image.
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const glm::u8vec4 c = img.At(x + dx, y + dy);
            sum += (float(c.r) + float(c.g) + float(c.b)) / 3.0f;
            ++n;
        }
    return sum / float(n);
}

MeshData UvSphere(float radius, int segments, int rings) {
    // Rows run from the top pole down. Each row repeats its first position at u = 1 so the texture
    // can wrap: 8 segments and 4 rings give 9 * 5 = 45 vertices.
    MeshData m;
    for (int r = 0; r <= rings; ++r) {
        const float v = float(r) / float(rings);
        const float theta = v * glm::pi<float>();
        for (int s = 0; s <= segments; ++s) {
            const float u = float(s) / float(segments);
            const float phi = u * glm::two_pi<float>();
            const glm::vec3 n(std::sin(theta) * std::cos(phi), std::cos(theta),
                              std::sin(theta) * std::sin(phi));
            m.positions.push_back(n * radius);
            m.normals.push_back(n);
            m.uvs.push_back({u, 1 - v});
        }
    }
    const uint32_t stride = uint32_t(segments + 1);
    for (uint32_t r = 0; r < uint32_t(rings); ++r)
        for (uint32_t s = 0; s < uint32_t(segments); ++s) {
            const uint32_t a = r * stride + s, b = a + stride;
            // Counter-clockwise seen from outside (right-handed cross product points out).
            m.indices.insert(m.indices.end(), {a, a + 1, b, a + 1, b + 1, b});
        }
    return m;
}

} // namespace wag::test
