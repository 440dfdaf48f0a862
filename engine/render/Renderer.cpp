/*
 * Turns clear, world, billboard and UI requests into GL calls. While m_recording is set the public
 * draw methods append the request to m_calls; otherwise they go straight to the matching method
 * ending in Now. Billboards and UI quads share one program and one vertex list, m_spriteVerts,
 * which FlushSprites uploads, draws and empties. Scissor changes go through ScissorTo and
 * ScissorOff, which keep drawing inside m_patch when one is set. World programs are built once per
 * variant and cached.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Log.h"
#include "engine/render/Gl.h"
#include "engine/render/GpuMesh.h"
#include "engine/render/KeptPicture.h"
#include "engine/render/RendererParts.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Shaders.h"
#include "engine/render/Texture.h"
#include "engine/render/UiQuadCulling.h"
#include "engine/render/WorldShading.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <numeric>

namespace wag {

namespace {

glm::vec4 Vec(const Color& c) {
    return c.Vec();
}

// Leaves `unit` as the active one. Null binds texture 0, which is no texture, so FlushSprites
// passes the white one instead.
void BindTexture(int unit, const Texture* tex) {
    gl::ActiveTexture(GLenum(GL_TEXTURE0 + unit));
    gl::BindTexture(GL_TEXTURE_2D, tex ? tex->Id() : 0);
}

} // namespace

// Needs a current GL context. Returns null when there is none, or when the sprite program or the
// white texture cannot be made.
std::unique_ptr<Renderer> Renderer::Create() {
    if (!gl::Loaded()) {
        Log::Error("Renderer: no GL context (create a Window first)");
        return nullptr;
    }
    std::unique_ptr<Renderer> r(new Renderer());
    // Quads and text share one program (untextured quads sample white): a program of their own
    // would cost a second shader compile in the first frame for little gain. World shaders are
    // built when an item first needs them.
    r->m_sprite = ShaderProgram::Create("sprite", shaders::SPRITE_VS, shaders::SPRITE_FS);
    if (!r->m_sprite) return nullptr;
    r->m_sprite->Use();
    // Uniform calls write to the program in use, so Use() has to come first. The value stays with
    // the program, so setting the texture unit once is enough.
    gl::Uniform1i(r->m_sprite->Location("uTex"), 0);
    r->m_spriteMvp = r->m_sprite->Location("uMvp");
    const uint8_t white[4] = {255, 255, 255, 255};
    r->m_white = Texture::FromPixels(1, 1, white);
    if (!r->m_white) return nullptr;

    gl::GenVertexArrays(1, &r->m_spriteVao);
    gl::GenBuffers(1, &r->m_spriteVbo);
    gl::BindVertexArray(r->m_spriteVao);
    gl::BindBuffer(GL_ARRAY_BUFFER, r->m_spriteVbo);
    const GLsizei stride = sizeof(SpriteVertex);
    // Attributes 0, 1 and 2 are position, uv and colour. The vertex array remembers this layout
    // together with the buffer bound now, so a change to SpriteVertex must be matched here.
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(offsetof(SpriteVertex, position)));
    gl::EnableVertexAttribArray(1);
    gl::VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(offsetof(SpriteVertex, uv)));
    gl::EnableVertexAttribArray(2);
    gl::VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(offsetof(SpriteVertex, color)));
    gl::BindVertexArray(0);
    gl::CheckErrors("Renderer::Create");
    return r;
}

Renderer::~Renderer() {
    if (!gl::Loaded()) return;
    if (m_spriteVbo) gl::DeleteBuffers(1, &m_spriteVbo);
    if (m_spriteVao) gl::DeleteVertexArrays(1, &m_spriteVao);
}

// Finds the program by the variant's key, or builds it on the first request. The map owns the
// WorldProgram through a pointer, so the returned address stays the same as more variants are
// added.
Renderer::WorldProgram* Renderer::World(const WorldVariant& variant) {
    const uint32_t key = variant.Key();
    if (auto it = m_worldPrograms.find(key); it != m_worldPrograms.end()) return it->second.get();
    auto p = std::make_unique<WorldProgram>();
    p->variant = variant;
    p->program = ShaderProgram::Create("world", shaders::WORLD_VS, shaders::WORLD_FS, variant.Defines());
    // A variant that fails stays cached as failed: its items are skipped without a rebuild a frame.
    if (p->program) {
        ShaderProgram& sp = *p->program;
        sp.Use();
        gl::Uniform1i(sp.Location("uTex"), 0);
        gl::Uniform1i(sp.Location("uMask"), 1);
        p->model = sp.Location("uModel");
        p->normalMat = sp.Location("uNormalMat");
        p->viewProj = sp.Location("uViewProj");
        p->color = sp.Location("uColor");
        p->specular = sp.Location("uSpecular");
        p->cameraPos = sp.Location("uCameraPos");
        p->ambient = sp.Location("uAmbient");
        p->flatNormal = sp.Location("uFlatNormal");
        p->flatDiffuse = sp.Location("uFlatDiffuse");
        // For a uniform array, the location of element 0 is where an upload of several elements
        // starts.
        p->dirTowards = sp.Location("uDirTowards[0]");
        p->dirColor = sp.Location("uDirColor[0]");
        p->spotPos = sp.Location("uSpotPos[0]");
        p->spotDir = sp.Location("uSpotDir[0]");
        p->spotColor = sp.Location("uSpotColor[0]");
        p->spotCone = sp.Location("uSpotCone[0]");
    }
    WorldProgram* raw = p->program ? p.get() : nullptr;
    m_worldPrograms.emplace(key, std::move(p));
    return raw;
}

Renderer::Renderer() = default;

// `r` is {x, y, width, height}, while m_patch holds two corners {x0, y0, x1, y1}. With r = {10,
// 10, 50, 50} and patch {40, 0, 100, 30}, lo is (40, 10), hi is (60, 30) and the box is {40, 10,
// 20, 20}. Rectangles that do not meet give size 0, since GL rejects a negative one.
void Renderer::ScissorTo(const glm::ivec4& r) {
    glm::ivec4 box = r;
    if (m_patch) {
        const glm::ivec2 lo = glm::max(glm::ivec2(r), glm::ivec2(*m_patch));
        const glm::ivec2 hi =
            glm::min(glm::ivec2(r) + glm::ivec2(r.z, r.w), glm::ivec2(m_patch->z, m_patch->w));
        box = glm::ivec4(lo, glm::max(hi - lo, glm::ivec2(0)));
    }
    gl::Enable(GL_SCISSOR_TEST);
    gl::Scissor(box.x, box.y, box.z, box.w);
}

// With a patch set the test stays on: the whole target clipped to the patch is the patch itself.
void Renderer::ScissorOff() {
    if (m_patch)
        ScissorTo({0, 0, m_target.x, m_target.y});
    else
        gl::Disable(GL_SCISSOR_TEST);
}

void Renderer::Clear(const Color& color) {
    if (m_recording)
        m_calls.push_back({FrameCall::Clear{color}});
    else
        ClearNow(color);
}

void Renderer::DrawWorld(const CameraParams& camera, const std::vector<LightParams>& lights,
                         const std::vector<DrawItem>& items) {
    if (m_recording)
        m_calls.push_back({FrameCall::World{camera, lights, items}});
    else
        DrawWorldNow(camera, lights, items);
}

void Renderer::DrawBillboards(const CameraParams& camera, const Texture* texture,
                              const std::vector<Billboard>& sprites, BlendMode blend) {
    // Checked before recording, so an empty batch leaves no call in the frame either.
    if (sprites.empty()) return;
    if (m_recording)
        m_calls.push_back({FrameCall::Billboards{camera, texture, sprites, blend}});
    else
        DrawBillboardsNow(camera, texture, sprites, blend);
}

void Renderer::DrawUi(glm::ivec2 screenSizePx, const std::vector<UiQuad>& quads) {
    if (quads.empty()) return;
    if (m_recording)
        m_calls.push_back({FrameCall::Ui{screenSizePx, quads}});
    else
        DrawUiNow(screenSizePx, quads);
}

void Renderer::ClearNow(const Color& color) {
    // A GL clear obeys the scissor box and the colour and depth masks, so whatever the last draw
    // left is reset first. A patch still limits the clear.
    ScissorOff();
    gl::Viewport(0, 0, m_target.x, m_target.y);
    gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl::DepthMask(GL_TRUE);
    gl::ClearColor(color.r, color.g, color.b, color.a);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Converts the 0..1 viewport to target pixels: {0.5, 0, 0.5, 1} on 800 x 600 gives {400, 0, 400,
// 600}. Width and height are at least 1. The scissor is left on, so the caller ends with
// ScissorOff once it has drawn.
glm::ivec4 Renderer::ApplyViewport(const CameraParams& camera) {
    const int x = int(std::lround(camera.viewport.x * float(m_target.x)));
    const int y = int(std::lround(camera.viewport.y * float(m_target.y)));
    const int w = std::max(1, int(std::lround(camera.viewport.z * float(m_target.x))));
    const int h = std::max(1, int(std::lround(camera.viewport.w * float(m_target.y))));
    gl::Viewport(x, y, w, h);
    // Clearing must stay inside the camera's rectangle: a picture-in-picture camera keeps the rest.
    ScissorTo({x, y, w, h});
    return {x, y, w, h};
}

// The last frame is marked invalid whether the setting goes on or off, so nothing from before the
// switch counts as current. Switching off also releases m_picture and m_lastFrame.
void Renderer::SetKeepStill(bool on) {
    m_keepStill = on;
    m_still.Forget();
    m_lastFrameValid = false;
    if (!on) m_picture.reset(), m_lastFrame.reset();
}

// Draws the collected vertices as one batch and empties the list; with nothing collected it does
// nothing, so callers may flush freely. Blending, depth and scissor are taken as the caller left
// them, so a state change meant for later quads must wait until after the flush.
void Renderer::FlushSprites(const Texture* texture, const float* mvp) {
    if (m_spriteVerts.empty()) return;
    m_sprite->Use();
    gl::UniformMatrix4fv(m_spriteMvp, 1, GL_FALSE, mvp);
    BindTexture(0, texture ? texture : m_white.get());
    gl::BindVertexArray(m_spriteVao);
    gl::BindBuffer(GL_ARRAY_BUFFER, m_spriteVbo);
    // Orphan and refill: cheaper than waiting for the previous batch to be consumed.
    gl::BufferData(GL_ARRAY_BUFFER, GLsizeiptr(m_spriteVerts.size() * sizeof(SpriteVertex)),
                   m_spriteVerts.data(), GL_STREAM_DRAW);
    gl::DrawArrays(GL_TRIANGLES, 0, GLsizei(m_spriteVerts.size()));
    ++m_drawCalls;
    m_spriteVerts.clear();
}

void Renderer::DrawBillboardsNow(const CameraParams& camera, const Texture* texture,
                                 const std::vector<Billboard>& sprites, BlendMode blend) {
    ApplyViewport(camera);
    // The lower bound of one pixel keeps the division away from zero.
    const float aspect = std::max(1.0f, camera.viewport.z * float(m_target.x)) /
                         std::max(1.0f, camera.viewport.w * float(m_target.y));
    const glm::mat4 view = camera.ViewMatrix();
    const glm::mat4 viewProj = camera.ProjectionMatrix(aspect) * view;
    const glm::mat4 camWorld = glm::inverse(view);
    // Columns 0 and 1 of the camera's world matrix are its right and up axes, so quads built on
    // them face the view. Normalizing removes scale, which would otherwise resize the sprites.
    const glm::vec3 right = glm::normalize(glm::vec3(camWorld[0]));
    const glm::vec3 up = glm::normalize(glm::vec3(camWorld[1]));

    std::vector<size_t> order(sprites.size());
    std::iota(order.begin(), order.end(), size_t(0));
    // Alpha blending depends on order, so the farthest goes first; the camera looks along +Z, so a
    // larger z is farther. Depths {2, 9, 5} give the order {1, 2, 0}. The stable sort keeps equal
    // depths in the order given. Additive sums come out the same in either order and skip the
    // sort.
    if (blend == BlendMode::Alpha) {
        std::vector<float> depth(sprites.size());
        for (size_t i = 0; i < sprites.size(); ++i)
            depth[i] = (view * glm::vec4(sprites[i].position, 1)).z;
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return depth[a] > depth[b]; });
    }

    m_spriteVerts.clear();
    m_spriteVerts.reserve(sprites.size() * 6);
    static const glm::vec2 corner[4] = {{-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}, {-0.5f, -0.5f}};
    static const glm::vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (size_t i : order) {
        const Billboard& b = sprites[i];
        const float a = glm::radians(b.rotation), cs = std::cos(a), sn = std::sin(a);
        SpriteVertex v[4];
        for (int k = 0; k < 4; ++k) {
            const glm::vec2 p = corner[k] * b.size;
            // Turns the scaled corner counter-clockwise: at size 2 x 2 and 90 degrees, (-1, 1)
            // goes to (-1, -1).
            const glm::vec2 r(p.x * cs - p.y * sn, p.x * sn + p.y * cs);
            v[k] = {b.position + right * r.x + up * r.y, uv[k], Vec(b.color)};
        }
        // Two triangles sharing the diagonal from corner 0 to corner 2, hence the six vertices per
        // sprite reserved above.
        for (int k : {0, 1, 2, 0, 2, 3})
            m_spriteVerts.push_back(v[k]);
    }

    gl::Enable(GL_DEPTH_TEST);
    gl::DepthFunc(GL_LEQUAL);
    // Depth is tested but not written: nearer world surfaces hide a sprite, yet sprites do not cut
    // holes in one another.
    gl::DepthMask(GL_FALSE);
    gl::Disable(GL_CULL_FACE);
    gl::Enable(GL_BLEND);
    // Additive leaves the target's alpha as it was. Alpha mode builds up coverage: 0.5 over 0.5
    // gives 0.5 + 0.5 * 0.5 = 0.75.
    if (blend == BlendMode::Additive)
        gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else
        gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    FlushSprites(texture, glm::value_ptr(viewProj));
    gl::DepthMask(GL_TRUE);
    gl::Disable(GL_BLEND);
    ScissorOff();
}

// Draws quads in list order, later ones on top, joining neighbours that share a texture and a clip
// into one draw call.
void Renderer::DrawUiNow(glm::ivec2 screenSizePx, const std::vector<UiQuad>& quads) {
    gl::Viewport(0, 0, screenSizePx.x, screenSizePx.y);
    gl::Disable(GL_DEPTH_TEST);
    gl::DepthMask(GL_FALSE);
    gl::Disable(GL_CULL_FACE);
    gl::Enable(GL_BLEND);
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Pixels with the origin at the top-left.
    const glm::mat4 ortho = glm::ortho(0.0f, float(screenSizePx.x), float(screenSizePx.y), 0.0f, -1.0f, 1.0f);

    const Texture* batchTex = nullptr;
    std::optional<glm::vec4> batchClip;
    // Scissor y runs bottom-up in GL.
    auto applyClip = [&](const std::optional<glm::vec4>& clip) {
        if (!clip) {
            ScissorOff();
            return;
        }
        const int x = int(std::floor(clip->x)), w = std::max(0, int(std::ceil(clip->z)));
        const int h = std::max(0, int(std::ceil(clip->w)));
        const int yTop = int(std::floor(clip->y));
        // GL wants the bottom edge: a clip 20 high starting at 10 on a screen 600 high gives 600 -
        // (10 + 20) = 570.
        ScissorTo({x, screenSizePx.y - (yTop + h), w, h});
    };
    m_spriteVerts.clear();
    // Taken by value, so trimming does not alter the caller's list.
    for (UiQuad q : quads) {
        if (!TrimToVisible(q)) continue;
        if (const auto box = SolidBox(q, screenSizePx)) {
            // Quads collected so far lie under this one, so they are drawn first, and before
            // ScissorTo replaces their clip.
            FlushSprites(batchTex, glm::value_ptr(ortho));
            if (box->z > 0 && box->w > 0) {
                ScissorTo(*box);
                gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
                // A clear overwrites without blending or vertices; the scissor box alone gives it
                // its shape.
                gl::ClearColor(q.color.r, q.color.g, q.color.b, 1);
                gl::Clear(GL_COLOR_BUFFER_BIT);
                ++m_solidFills;
            }
            continue; // the next quad starts a batch and sets its own clip
        }
        // Order must hold, so only neighbours are joined: textures A, A, B, A under one clip make
        // three draw calls.
        if (!m_spriteVerts.empty() && (q.texture != batchTex || q.clip != batchClip)) {
            FlushSprites(batchTex, glm::value_ptr(ortho));
        }
        // The scissor acts when the batch is drawn, so a new clip may be set only once the
        // previous batch has been flushed.
        if (m_spriteVerts.empty()) {
            applyClip(q.clip);
            batchTex = q.texture;
            batchClip = q.clip;
        }
        const glm::vec4& r = q.uvRect;
        // v runs up while the corners start at the top, so the top corners take r.y + r.w: {0, 0,
        // 1, 1} gives (0, 1), (1, 1), (1, 0), (0, 0).
        const glm::vec2 uv[4] = {{r.x, r.y + r.w}, {r.x + r.z, r.y + r.w}, {r.x + r.z, r.y}, {r.x, r.y}};
        const glm::vec4 c = Vec(q.color);
        SpriteVertex v[4];
        for (int k = 0; k < 4; ++k)
            v[k] = {glm::vec3(q.corners[k], 0), uv[k], c};
        for (int k : {0, 1, 2, 0, 2, 3})
            m_spriteVerts.push_back(v[k]);
    }
    // Draws the last batch, which no following quad has flushed, while its clip is still in force.
    FlushSprites(batchTex, glm::value_ptr(ortho));
    ScissorOff();
    gl::Disable(GL_BLEND);
    // Depth testing stays off, so a later draw that needs it enables it itself, as
    // DrawBillboardsNow does.
    gl::DepthMask(GL_TRUE);
}

Image Renderer::ReadPixels() const {
    Image img(m_target.x, m_target.y);
    if (img.Empty()) return img;
    // No padding between rows, as the row arithmetic below expects.
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<uint8_t> raw(img.pixels.size());
    gl::ReadPixels(0, 0, m_target.x, m_target.y, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    // GL rows run bottom-up; images run top-down.
    const size_t row = size_t(m_target.x) * 4;
    // With a height of 3, image rows 0, 1, 2 are copied from GL rows 2, 1, 0.
    for (int y = 0; y < m_target.y; ++y)
        std::copy_n(&raw[size_t(m_target.y - 1 - y) * row], row, &img.pixels[size_t(y) * row]);
    return img;
}

// Blocks until GL has completed the commands already issued; requests still waiting in m_calls are
// not among them.
void Renderer::Finish() const {
    gl::Finish();
}

} // namespace wag
