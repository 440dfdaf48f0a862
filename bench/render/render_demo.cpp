// Draws a dog made of primitives in a lit room corner, a few sparkles, a panel and two labels, and
// saves the frame to docs/render-demo.png (or the path given). A quick look at the whole backend.
#include "engine/geom/Primitives.h"
#include "engine/render/GpuMesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Text.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

using namespace wag;

namespace {

// Draws one frame in a hidden window and saves it as a PNG. Each object's matrix scales first,
// then turns, then moves, so sizes are given along the mesh's own axes and positions are not
// scaled. The dog's parts get one more shared matrix, which places the whole animal. The world is
// drawn first, then the sparkles, then the flat UI, and the pixels are read back before the swap.
// If the window, the renderer or the saved file fails, the program returns 1.
glm::mat4 Pose(glm::vec3 pos, glm::vec3 eulerDeg = glm::vec3(0), glm::vec3 scale = glm::vec3(1)) {
    glm::mat4 m = glm::translate(glm::mat4(1), pos);
    m = m * glm::mat4_cast(glm::quat(glm::radians(eulerDeg)));
    return glm::scale(m, scale);
}

// A soft round dot for the sparkles.
Image SoftDot(int size) {
    Image img(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Maps pixel centres to the range -1 to 1, evenly about the middle: with size 32,
            // pixel 0 gives -0.969 and pixel 31 gives 0.969.
            const float dx = (float(x) + 0.5f) / float(size) * 2 - 1,
                        dy = (float(y) + 0.5f) / float(size) * 2 - 1;
            // Falls from 1 in the middle to 0 at the rim. The clamp matters in the corners, where
            // the distance exceeds 1: a negative value would turn positive when squared below and
            // light them up.
            const float a = std::clamp(1 - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            // The colour stays white and only alpha fades. Squaring softens the rim: halfway out,
            // 0.5 becomes 0.25, stored as 63.
            img.Set(x, y, {255, 255, 255, uint8_t(a * a * 255)});
        }
    return img;
}

} // namespace

int main(int argc, char** argv) {
    // Arguments: [--gles] [output.png]
    std::string out =
        (std::filesystem::path(WAGWELL_RESOURCES_DIR).parent_path() / "docs/render-demo.png").string();
    WindowDesc desc;
    // Any argument other than --gles is taken as the output path, and the last one given wins.
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--gles")
            desc.gles = true;
        else
            out = argv[i];
    }
    desc.hidden = true;
    desc.vsync = false;
    auto window = Window::Create(desc);
    if (!window) return 1;
    auto renderer = Renderer::Create();
    if (!renderer) return 1;
    // The target and the UI layout both follow the drawable size, which can differ from the window
    // size on high-density displays.
    const glm::ivec2 size = window->DrawableSize();
    renderer->SetTargetSize(size);
    renderer->SetAmbient({0.32f, 0.30f, 0.34f, 1});

    auto sphere = GpuMesh::Create(MakeSphere(1, 32, 20));
    auto capsule = GpuMesh::Create(MakeCapsule(0.5f, 2, 24));
    auto cylinder = GpuMesh::Create(MakeCylinder(0.5f, 1, 20));
    auto floor = GpuMesh::Create(MakePlane({12, 12}, 1));
    auto wall = GpuMesh::Create(MakeBox({12, 6, 0.2f}));

    const Color fur(0.86f, 0.64f, 0.40f), light(0.98f, 0.92f, 0.82f), dark(0.45f, 0.28f, 0.16f),
        black(0.06f, 0.05f, 0.05f);
    auto mat = [](Color c, float shine = 0.2f) {
        MaterialParams m;
        m.color = c;
        m.specular = shine;
        return m;
    };
    // The dog's own frame: head towards +X, up +Y; turned a little towards the camera.
    const glm::mat4 dog = Pose({0.1f, 0, 0.3f}, {0, 30, 0});
    std::vector<DrawItem> items;
    // Multiplying by dog on the left lets each part be posed in the dog's own frame. The floor and
    // wall are added to items directly, so they stay in world space. Items keep raw mesh pointers,
    // so the meshes must live until DrawWorld has run.
    auto part = [&](const GpuMesh* mesh, const MaterialParams& m, const glm::mat4& local) {
        items.push_back({mesh, 0, m, dog * local});
    };
    part(capsule.get(), mat(fur), Pose({0, 0.8f, 0}, {0, 0, 90}, {0.72f, 0.75f, 0.7f}));         // body
    part(sphere.get(), mat(light), Pose({0.6f, 0.92f, 0}, {}, {0.26f, 0.3f, 0.27f}));            // chest
    part(sphere.get(), mat(fur), Pose({0.78f, 1.32f, 0}, {}, {0.33f, 0.31f, 0.31f}));            // head
    part(capsule.get(), mat(light), Pose({1.06f, 1.24f, 0}, {0, 0, 90}, {0.26f, 0.22f, 0.24f})); // snout
    part(sphere.get(), mat(black, 0.8f), Pose({1.31f, 1.28f, 0}, {}, glm::vec3(0.06f)));         // nose
    // side flips both the z offset and the tilt about X, so the two halves mirror each other: z
    // -0.3 goes with -20 degrees and z 0.3 with 20.
    for (float side : {-1.0f, 1.0f}) {
        part(sphere.get(), mat(black, 0.9f), Pose({1.0f, 1.43f, side * 0.15f}, {}, glm::vec3(0.045f))); // eye
        part(sphere.get(), mat(dark),
             Pose({0.72f, 1.42f, side * 0.3f}, {side * 20, 0, -10}, {0.12f, 0.3f, 0.07f}));
    }
    for (float fx : {-0.45f, 0.42f})
        for (float fz : {-0.18f, 0.18f}) {
            // With a height of 0.6 and its centre at 0.3, the leg stands on the floor at y = 0.
            part(cylinder.get(), mat(fur), Pose({fx, 0.3f, fz}, {}, {0.17f, 0.6f, 0.17f}));           // leg
            part(sphere.get(), mat(light), Pose({fx + 0.04f, 0.05f, fz}, {}, {0.11f, 0.07f, 0.11f})); // paw
        }
    part(capsule.get(), mat(dark), Pose({-0.72f, 1.12f, 0}, {0, 0, -50}, {0.11f, 0.3f, 0.11f})); // tail
    items.push_back({floor.get(), 0, mat({0.62f, 0.74f, 0.66f}, 0.05f), Pose({0, 0, 2})});
    // The wall is 6 high, so raising its centre to 3 puts its lower edge on the floor.
    items.push_back({wall.get(), 0, mat({0.96f, 0.88f, 0.78f}, 0.0f), Pose({0, 3, 4})});

    CameraParams cam;
    cam.position = {0.4f, 2.0f, -4.6f};
    // quatLookAtLH needs a unit direction, hence the normalize. Target minus position is (-0.05,
    // -1.45, 4.9), which looks ahead along +Z and slightly down.
    cam.rotation =
        glm::quatLookAtLH(glm::normalize(glm::vec3(0.35f, 0.55f, 0.3f) - cam.position), glm::vec3(0, 1, 0));
    cam.fovY = 50;
    cam.clearColor = {0.55f, 0.75f, 0.92f, 1};
    LightParams sun;
    sun.direction = {0.4f, -0.8f, 0.6f};
    sun.intensity = 0.8f;
    LightParams spot;
    spot.kind = LightKind::Spot;
    spot.position = {-1.5f, 3.5f, -1.5f};
    // Aims at the point (0.3, 0.8, 0.3) on the dog. Moving the light keeps it aimed there, as the
    // direction is worked out from its position, which must be set first.
    spot.direction = glm::vec3(0.3f, 0.8f, 0.3f) - spot.position;
    spot.range = 9;
    spot.spotAngle = 50;
    spot.color = {1, 0.9f, 0.75f};
    spot.intensity = 0.7f;
    renderer->DrawWorld(cam, {sun, spot}, items);

    auto dot = Texture::FromImage(SoftDot(32));
    std::vector<Billboard> sparkles;
    for (int i = 0; i < 7; ++i) {
        // Steps of 0.9 radians end at 5.4, short of a full turn, so the last sparkle does not land
        // on the first. Sparkle 2 has a = 1.8 and sits near (0.30, 1.62, 0.69) with size 0.26.
        const float a = float(i) * 0.9f;
        sparkles.push_back({glm::vec3(0.5f + std::cos(a) * 0.9f, 1.6f + std::sin(a * 1.7f) * 0.3f,
                                      0.3f + std::sin(a) * 0.4f),
                            glm::vec2(0.18f + 0.04f * float(i % 3)), 0, Color(1, 0.95f, 0.6f, 0.9f)});
    }
    // Additive blending only adds light, so the sparkles need no sorting among themselves.
    renderer->DrawBillboards(cam, dot.get(), sparkles, BlendMode::Additive);

    const float w = float(size.x), h = float(size.y);
    // Leaves 40 pixels on each side, matching the x of 40 where both labels are placed.
    const int textW = size.x - 80;
    TextLayout en = LayoutText("<b>Wagwell</b> — treat the <color=#E0662B>puppy</color>!",
                               {34, Color(0.2f, 0.16f, 0.12f)}, textW, {HAlign::Centre});
    TextLayout ja =
        LayoutText("子犬を治療しよう！", {34, Color(0.25f, 0.35f, 0.6f)}, textW, {HAlign::Centre});
    auto enTex = Texture::FromImage(en.image);
    auto jaTex = Texture::FromImage(ja.image);
    // Measured from the bottom edge: the panel is 190 high, which leaves 40 pixels below it.
    const float panelY = h - 230;
    UiQuad shadow = UiQuad::FromRect({34, panelY + 6, w - 60, 190});
    shadow.color = Color(0, 0, 0, 0.25f);
    UiQuad panel = UiQuad::FromRect({30, panelY, w - 60, 190});
    panel.color = Color(1, 0.98f, 0.94f, 0.92f);
    UiQuad band = UiQuad::FromRect({30, panelY, w - 60, 10});
    band.color = Color(0.88f, 0.4f, 0.17f);
    UiQuad l1 = UiQuad::FromRect({40, panelY + 40, float(en.image.width), float(en.image.height)});
    l1.texture = enTex.get();
    UiQuad l2 = UiQuad::FromRect({40, panelY + 105, float(ja.image.width), float(ja.image.height)});
    l2.texture = jaTex.get();
    // Listed from back to front: the shadow lies under the panel, and the labels come last.
    renderer->DrawUi(size, {shadow, panel, band, l1, l2});

    // Read before the swap, because GL leaves the back buffer's contents undefined afterwards.
    const Image shot = renderer->ReadPixels();
    window->Swap();
    if (!SavePng(shot, out)) return 1;
    std::printf("saved %s (%dx%d, %s)\n", out.c_str(), shot.width, shot.height,
                window->IsEs() ? "GLES" : "GL");
    return 0;
}
