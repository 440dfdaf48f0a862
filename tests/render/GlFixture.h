#pragma once
// One hidden window and renderer shared by the GL tests; they skip when no context can be made.
#include "engine/geom/MeshData.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

#include <gtest/gtest.h>
#include <memory>

namespace wag::test {

class GlTest : public ::testing::Test {
protected:
    static constexpr int SIZE = 128;
    static void SetUpTestSuite();
    void SetUp() override;

    static Renderer& R() { return *s_renderer; }
    // Mean brightness (0..255) of a small square around a pixel.
    static float Brightness(const Image& img, int x, int y, int radius = 2);

    // The process-wide pair from SharedTestGl.
    static Window* s_window;
    static Renderer* s_renderer;
};

// Small local builders: enough for the tests without the shared primitive set.
MeshData UvSphere(float radius, int segments, int rings);

} // namespace wag::test
