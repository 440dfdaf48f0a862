#pragma once
// Draws plain records with GL: lit world items, UI quads, particle billboards. Object-free: the
// component layer gathers cameras, lights and renderers each frame and hands them over.
#include "engine/render/Image.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/StillItems.h"

#include <cstdint>
#include <memory>
#include <optional>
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

    // From BeginFrame to EndFrame the calls above are recorded, and EndFrame draws them knowing
    // the whole frame: when it differs from the last one only where world items moved, only
    // those places are drawn anew, from the kept pictures of the still world and of the last
    // frame (see ScreenPatches.h). Outside a frame each call draws at once.
    void BeginFrame();
    void EndFrame();

    // The whole target, RGBA8, top row first (what was drawn: end a recorded frame first).
    Image ReadPixels() const;
    // Waits for the GPU: for timing, since the offscreen driver's swap does not wait.
    void Finish() const;

    // On by default; off draws every item every frame (to compare the two).
    void SetKeepStill(bool on);

    // Draw calls issued since the last ResetStats (for benchmarks and tests of batching).
    size_t DrawCalls() const { return m_drawCalls; }
    // World items lit through the flat-surface path since the last ResetStats.
    size_t FlatDraws() const { return m_flatDraws; }
    // Opaque flat-colour UI rectangles drawn as clears since the last ResetStats.
    size_t SolidFills() const { return m_solidFills; }
    // Times the kept picture of still items was drawn anew since the last ResetStats.
    size_t PictureRedraws() const { return m_pictureRedraws; }
    // Recorded frames drawn only where they changed since the last ResetStats, and the pixels
    // they drew anew.
    size_t PatchedFrames() const { return m_patchedFrames; }
    long long PatchedPixels() const { return m_patchedPixels; }
    void ResetStats() {
        m_drawCalls = m_flatDraws = m_solidFills = m_pictureRedraws = m_patchedFrames = 0;
        m_patchedPixels = 0;
    }
    // Indices into the last DrawWorld's items, in the order they were drawn.
    const std::vector<size_t>& LastWorldOrder() const { return m_order; }

private:
    struct WorldProgram;
    struct WorldFrame;
    struct FrameCall;
    Renderer();
    // Sets the camera's viewport and scissor; returns them {x, y, width, height} in pixels.
    glm::ivec4 ApplyViewport(const CameraParams& camera);
    // The scissor {x, y, width, height}, or none; inside a patch, cut to the patch.
    void ScissorTo(const glm::ivec4& xywh);
    void ScissorOff();
    // The program for a WorldVariant key, built on first use; null when it cannot be built.
    WorldProgram* World(const WorldVariant& variant);
    void FlushSprites(const Texture* texture, const float* mvp);

    // The world pass (RendererWorld.cpp): worked out, then drawn.
    WorldFrame PrepareWorld(const CameraParams& camera, const std::vector<LightParams>& lights,
                            const std::vector<DrawItem>& items);
    void ClearView(const WorldFrame& w);
    void DrawList(const WorldFrame& w, const std::vector<size_t>& order, bool blended);
    // What this pass does with the kept picture; makes the picture when it is first needed.
    StillItems::Plan PlanStill(const WorldFrame& w);
    // Clears, then draws the opaque items (through the picture as planned), then the transparent.
    void ComposeWorld(const WorldFrame& w, const StillItems::Plan& plan);
    void EndWorld();
    void DrawWorldNow(const CameraParams& camera, const std::vector<LightParams>& lights,
                      const std::vector<DrawItem>& items);
    void DrawBillboardsNow(const CameraParams& camera, const Texture* texture,
                           const std::vector<Billboard>& sprites, BlendMode blend);
    void DrawUiNow(glm::ivec2 screenSizePx, const std::vector<UiQuad>& quads);
    void ClearNow(const Color& color);

    // Depth test and winding for world items.
    static void WorldState();

    // Recorded frames (RendererFrame.cpp).
    void Draw(const FrameCall& call);
    // Draws the frame anew only inside `patches` {x0, y0, x1, y1}, over a copy of the last one;
    // false when the driver refused to show it. `movingRects` are MovingRects' for this frame.
    bool DrawPatches(const WorldFrame& base, const StillItems::Plan& plan,
                     const std::vector<FrameCall>& calls, const std::vector<glm::ivec4>& movingRects,
                     const std::vector<glm::ivec4>& patches, unsigned target);
    // Where the base pass's moving items show, one per item not kept, in drawing order.
    std::vector<glm::ivec4> MovingRects(const WorldFrame& base, const StillItems::Plan& plan) const;
    // Every number a call's pixels depend on, appended to `out`.
    static void AppendNumbers(const FrameCall& call, std::vector<uint32_t>& out);

    std::unordered_map<uint32_t, std::unique_ptr<WorldProgram>> m_worldPrograms;
    std::unique_ptr<ShaderProgram> m_sprite;
    int m_spriteMvp = -1;
    std::unique_ptr<Texture> m_white;
    uint64_t m_pass = 0; // world passes so far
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

    // The still world (see StillItems.h).
    bool m_keepStill = true;
    StillItems m_still;
    std::unique_ptr<KeptPicture> m_picture;
    size_t m_pictureRedraws = 0;

    // Recorded frames: the calls, the last frame as drawn (with depth, to be patched in place), and
    // what it was made of.
    bool m_recording = false;
    std::vector<FrameCall> m_calls;
    std::unique_ptr<KeptPicture> m_lastFrame;
    bool m_lastFrameValid = false;
    std::vector<uint32_t> m_lastOverlay;       // everything drawn over the still world, as numbers
    std::vector<glm::ivec4> m_lastMovingRects; // {x0, y0, x1, y1}
    std::optional<glm::ivec4> m_patch;         // {x0, y0, x1, y1} being drawn anew
    size_t m_patchedFrames = 0;
    long long m_patchedPixels = 0;
};

} // namespace wag
