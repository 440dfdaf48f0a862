// Prints how long after process start the first frame is presented: window, context, shaders, one
// lit quad and one label, the pieces the app starts with (its audio device opens after that frame,
// its data tables in the frame after).
// Run it twice: the first run on a fresh machine also fills Mesa's shader cache. first_frame.sh sets
// it beside a bare SDL2 + GL window and the app itself.
#include "apps/window/FrameTimer.h"
#include "engine/render/Font.h"
#include "engine/render/GpuMesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Text.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"

#include <chrono>
#include <cstdio>
#include <glm/gtc/matrix_transform.hpp>

int main() {
    using namespace wag;
    const auto mainStart = std::chrono::steady_clock::now();
    WindowDesc desc;
    desc.hidden = true;
    desc.vsync = false;
    auto window = Window::Create(desc);
    if (!window) return 1;
    Fonts::Prepare(); // as the app's boot does
    auto renderer = Renderer::Create();
    if (!renderer) return 1;
    renderer->SetTargetSize(window->DrawableSize());
    auto quad = GpuMesh::Create(MakeSpriteQuad({2, 2}));
    TextLayout label = LayoutText("Wagwell", {48});
    auto labelTex = Texture::FromImage(label.image);

    CameraParams cam;
    LightParams sun;
    sun.direction = {0.3f, -0.5f, 1};
    renderer->DrawWorld(cam, {sun}, {{quad.get(), 0, {}, glm::translate(glm::mat4(1), glm::vec3(0, 0, 4))}});
    UiQuad q = UiQuad::FromRect({20, 20, float(label.image.width), float(label.image.height)});
    q.texture = labelTex.get();
    renderer->DrawUi(window->DrawableSize(), {q});
    window->Swap();
    renderer->Finish();
    const double sinceStart = FrameTimer::SecondsSinceProcessStart();
    const double sinceMain =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - mainStart).count();
    std::printf("first frame: %.1f ms after process start (%.1f ms after main())\n", sinceStart * 1000,
                sinceMain * 1000);
    return 0;
}
