#pragma once
// UI drawn through the offscreen GL driver onto a 180 x 320 target (a quarter-size phone screen, so
// one design unit is 0.28125 px), sharing the process's one GL context. Skips where no GL context
// can be made.
#include "../render/TestGl.h"
#include "UiFixture.h"

#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

namespace wag::test {

class UiPixelFixture : public UiTest {
protected:
    static constexpr int W = 180, H = 320;
    UiPixelFixture() : UiTest(false) {}

    static void SetUpTestSuite() {
        TestGl& gl = SharedTestGl(W, H);
        s_window = gl.window;
        s_renderer = gl.renderer;
    }
    void SetUp() override {
        if (!s_renderer) GTEST_SKIP() << "no GL context on this machine";
        s_renderer->SetTargetSize(s_window->DrawableSize());
        screen().sizePx = s_window->DrawableSize();
        screen().renderer = s_renderer;
    }
    void TearDown() override { screen().renderer = nullptr; }

    static inline Window* s_window = nullptr;
    static inline Renderer* s_renderer = nullptr;
};

} // namespace wag::test
