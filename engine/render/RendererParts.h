#pragma once
// The renderer's own records, shared by its source files (Renderer.cpp: set-up, UI and
// billboards; RendererWorld.cpp: the world pass; RendererFrame.cpp: recorded frames).
#include "engine/render/Renderer.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/WorldShading.h"

#include <variant>

namespace wag {

struct Renderer::WorldProgram {
    std::unique_ptr<ShaderProgram> program;
    WorldVariant variant;
    int model = -1, normalMat = -1, viewProj = -1, color = -1, specular = -1, cameraPos = -1, ambient = -1;
    int flatNormal = -1, flatDiffuse = -1, dirTowards = -1, dirColor = -1;
    int spotPos = -1, spotDir = -1, spotColor = -1, spotCone = -1;
    uint64_t pass = 0; // the world pass whose camera and lights it holds
};

// One camera's world pass, worked out before anything is drawn.
struct Renderer::WorldFrame {
    const CameraParams* camera = nullptr;
    const std::vector<LightParams>* lights = nullptr;
    const std::vector<DrawItem>* items = nullptr;
    glm::ivec4 viewport{0}; // pixels {x, y, width, height}
    glm::mat4 view{1};
    WorldView wv;
    PackedLights packed;
    std::vector<size_t> opaque, transparent; // in drawing order
};

// A draw recorded between BeginFrame and EndFrame.
struct Renderer::FrameCall {
    struct World {
        CameraParams camera;
        std::vector<LightParams> lights;
        std::vector<DrawItem> items;
    };
    struct Billboards {
        CameraParams camera;
        const Texture* texture = nullptr;
        std::vector<Billboard> sprites;
        BlendMode blend = BlendMode::Alpha;
    };
    struct Ui {
        glm::ivec2 size{0};
        std::vector<UiQuad> quads;
    };
    struct Clear {
        Color color;
    };
    std::variant<World, Billboards, Ui, Clear> call;
};

} // namespace wag
