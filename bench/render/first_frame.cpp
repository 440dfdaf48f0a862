// Prints how long after process start the first frame is presented: window, context, shaders, one
// lit quad and one label. Run it twice: the first run on a fresh machine also fills Mesa's
// shader cache.
#include "engine/render/GpuMesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Text.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <unistd.h>

namespace {

// Seconds since the kernel started this process (field 22 of /proc/self/stat, in clock ticks).
double SecondsSinceProcessStart() {
    std::ifstream f("/proc/self/stat");
    std::string stat((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    const size_t close = stat.rfind(')');
    if (close == std::string::npos) return -1;
    size_t pos = close + 2;
    for (int field = 3; field < 22; ++field)
        pos = stat.find(' ', pos) + 1;
    const double startTicks = std::stod(stat.substr(pos, stat.find(' ', pos) - pos));
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9 - startTicks / double(sysconf(_SC_CLK_TCK));
}

} // namespace

int main() {
    using namespace wag;
    const auto mainStart = std::chrono::steady_clock::now();
    WindowDesc desc;
    desc.hidden = true;
    desc.vsync = false;
    auto window = Window::Create(desc);
    if (!window) return 1;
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
    const double sinceMain =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - mainStart).count();
    std::printf("first frame: %.1f ms after main(), %.0f ms after process start (10 ms ticks)\n",
                sinceMain * 1000, SecondsSinceProcessStart() * 1000);
    return 0;
}
