/*
 * Makes the window and renderer on the first call and returns the same pair afterwards, nulls
 * included, so a failed attempt is not repeated.
 */
#include "TestGl.h"

#include "engine/core/Log.h"

namespace wag::test {

TestGl& SharedTestGl(int width, int height) {
    static TestGl gl;
    static bool tried = false;
    if (tried) return gl;
    tried = true;
    LogCapture quiet;
    WindowDesc desc;
    desc.width = width;
    desc.height = height;
    desc.hidden = true;
    desc.resizable = false;
    desc.vsync = false;
    gl.window = Window::Create(desc).release();
    // The renderer needs the window's GL context.
    if (gl.window) gl.renderer = Renderer::Create().release();
    if (gl.renderer) gl.renderer->SetTargetSize(gl.window->DrawableSize());
    return gl;
}

} // namespace wag::test
