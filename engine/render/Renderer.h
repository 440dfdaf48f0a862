#pragma once
// Draws plain records with GL: lit world items, UI quads, particle billboards. Object-free: the
// component layer gathers cameras, lights and renderers each frame and hands them over.
#include "engine/render/Image.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/StillItems.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace wag {

class KeptPicture;
class ShaderProgram;
class Texture;
struct WorldVariant;

class Renderer {
public:
    // Needs a current GL context (a Window). Null with the shader log when shaders fail.
    static std::unique_ptr<Renderer> Create();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Pixel size of the framebuffer drawn into; call after each resize.
    void SetTargetSize(glm::ivec2 sizePx) { m_target = sizePx; }
    glm::ivec2 TargetSize() const { return m_target; }
    void SetAmbient(const Color& ambient) { m_ambient = ambient; }

    void Clear(const Color& color);
    // Clears as the camera asks, then opaque items front to back, transparent ones back to front
    // (sortOrder first in both). At most MAX_WORLD_LIGHTS lights are used; extra ones are ignored.
    // Each item runs only the shader features it needs (see WorldShading.h); those programs are
    // built the first time an item needs them. For a camera that clears the whole target, opaque
    // items that stand still are drawn once into a kept picture, and later frames start from a
    // copy of it (see StillItems.h): the same pixels, shaded once.
    void DrawWorld(const CameraParams& camera, const std::vector<LightParams>& lights,
                   const std::vector<DrawItem>& items);
    // Camera-facing quads, depth-tested against the world but not writing depth.
    void DrawBillboards(const CameraParams& camera, const Texture* texture,
                        const std::vector<Billboard>& sprites, BlendMode blend = BlendMode::Alpha);
    // In the given order, alpha blended, no depth. Screen size in pixels, origin top-left. Only
    // what shows is drawn: a quad's fully clear margins are left out, and an opaque flat-colour
    // rectangle on whole pixels is cleared rather than blended.
    void DrawUi(glm::ivec2 screenSizePx, const std::vector<UiQuad>& quads);

    // The whole target, RGBA8, top row first.
    Image ReadPixels() const;
    // Waits for the GPU: for timing, since the offscreen driver's swap does not wait.
    void Finish() const;

    // On by default; off draws every item every frame (to compare the two).
    void SetKeepStill(bool on);
    bool KeepsStill() const { return m_keepStill; }

    // Draw calls issued since the last ResetStats (for benchmarks and tests of batching).
    size_t DrawCalls() const { return m_drawCalls; }
    // World items lit through the flat-surface path since the last ResetStats.
    size_t FlatDraws() const { return m_flatDraws; }
    // Opaque flat-colour UI rectangles drawn as clears since the last ResetStats.
    size_t SolidFills() const { return m_solidFills; }
    // Times the kept picture of still items was drawn anew since the last ResetStats.
    size_t PictureRedraws() const { return m_pictureRedraws; }
    // Opaque items of the last DrawWorld that came from the kept picture (drawn into it or copied).
    size_t KeptItems() const { return m_keptItems; }
    void ResetStats() { m_drawCalls = m_flatDraws = m_solidFills = m_pictureRedraws = 0; }
    // Indices into the last DrawWorld's items, in the order they were drawn.
    const std::vector<size_t>& LastWorldOrder() const { return m_order; }

private:
    struct WorldProgram;
    Renderer() = default;
    // Sets the camera's viewport and scissor; returns them {x, y, width, height} in pixels.
    glm::ivec4 ApplyViewport(const CameraParams& camera);
    // The program for a WorldVariant key, built on first use; null when it cannot be built.
    WorldProgram* World(const WorldVariant& variant);
    void FlushSprites(const Texture* texture, const float* mvp);
    // What this DrawWorld does with the kept picture; makes the picture when it is first needed.
    StillItems::Plan PlanStill(const CameraParams& camera, const glm::ivec4& viewport,
                               const glm::mat4& viewProj, const std::vector<LightParams>& lights,
                               const std::vector<DrawItem>& items, const std::vector<size_t>& opaque);

    std::unordered_map<uint32_t, std::unique_ptr<WorldProgram>> m_worldPrograms;
    std::unique_ptr<ShaderProgram> m_sprite;
    int m_spriteMvp = -1;
    std::unique_ptr<Texture> m_white;
    uint64_t m_pass = 0; // DrawWorld calls so far
    std::vector<size_t> m_order;
    unsigned m_spriteVao = 0, m_spriteVbo = 0;
    struct SpriteVertex {
        glm::vec3 position;
        glm::vec2 uv;
        glm::vec4 color;
    };
    std::vector<SpriteVertex> m_spriteVerts;
    glm::ivec2 m_target{0};
    Color m_ambient{0.35f, 0.35f, 0.4f, 1};
    size_t m_drawCalls = 0;
    size_t m_flatDraws = 0;
    size_t m_solidFills = 0;
    bool m_warnedLights = false;
    bool m_keepStill = true;
    StillItems m_still;
    std::unique_ptr<KeptPicture> m_picture;
    size_t m_pictureRedraws = 0;
    size_t m_keptItems = 0;
};

} // namespace wag
