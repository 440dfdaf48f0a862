#include "engine/render/Renderer.h"

#include "engine/core/Log.h"
#include "engine/render/Gl.h"
#include "engine/render/GpuMesh.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Shaders.h"
#include "engine/render/Texture.h"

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

void BindTexture(int unit, const Texture* tex, const Texture* fallback) {
    gl::ActiveTexture(GLenum(GL_TEXTURE0 + unit));
    gl::BindTexture(GL_TEXTURE_2D, (tex ? tex : fallback)->Id());
}

} // namespace

std::unique_ptr<Renderer> Renderer::Create() {
    if (!gl::Loaded()) {
        Log::Error("Renderer: no GL context (create a Window first)");
        return nullptr;
    }
    std::unique_ptr<Renderer> r(new Renderer());
    r->m_world = ShaderProgram::Create("world", shaders::WORLD_VS, shaders::WORLD_FS);
    r->m_sprite = ShaderProgram::Create("sprite", shaders::SPRITE_VS, shaders::SPRITE_FS);
    if (!r->m_world || !r->m_sprite) return nullptr;
    const uint8_t white[4] = {255, 255, 255, 255};
    r->m_white = Texture::FromPixels(1, 1, white);
    if (!r->m_white) return nullptr;

    gl::GenVertexArrays(1, &r->m_spriteVao);
    gl::GenBuffers(1, &r->m_spriteVbo);
    gl::BindVertexArray(r->m_spriteVao);
    gl::BindBuffer(GL_ARRAY_BUFFER, r->m_spriteVbo);
    const GLsizei stride = sizeof(SpriteVertex);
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

    r->m_world->Use();
    gl::Uniform1i(r->m_world->Location("uTex"), 0);
    gl::Uniform1i(r->m_world->Location("uMask"), 1);
    r->m_sprite->Use();
    gl::Uniform1i(r->m_sprite->Location("uTex"), 0);
    gl::CheckErrors("Renderer::Create");
    return r;
}

Renderer::~Renderer() {
    if (!gl::Loaded()) return;
    if (m_spriteVbo) gl::DeleteBuffers(1, &m_spriteVbo);
    if (m_spriteVao) gl::DeleteVertexArrays(1, &m_spriteVao);
}

void Renderer::Clear(const Color& color) {
    gl::Disable(GL_SCISSOR_TEST);
    gl::Viewport(0, 0, m_target.x, m_target.y);
    gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl::DepthMask(GL_TRUE);
    gl::ClearColor(color.r, color.g, color.b, color.a);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Renderer::ApplyViewport(const CameraParams& camera) {
    const int x = int(std::lround(camera.viewport.x * float(m_target.x)));
    const int y = int(std::lround(camera.viewport.y * float(m_target.y)));
    const int w = std::max(1, int(std::lround(camera.viewport.z * float(m_target.x))));
    const int h = std::max(1, int(std::lround(camera.viewport.w * float(m_target.y))));
    gl::Viewport(x, y, w, h);
    // Clearing must stay inside the camera's rectangle: a picture-in-picture camera keeps the rest.
    gl::Enable(GL_SCISSOR_TEST);
    gl::Scissor(x, y, w, h);
}

void Renderer::DrawWorld(const CameraParams& camera, const std::vector<LightParams>& lights,
                         const std::vector<DrawItem>& items) {
    ApplyViewport(camera);
    GLbitfield clear = 0;
    if (camera.clearColour) {
        gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        gl::ClearColor(camera.clearColor.r, camera.clearColor.g, camera.clearColor.b, camera.clearColor.a);
        clear |= GL_COLOR_BUFFER_BIT;
    }
    if (camera.clearDepth) {
        gl::DepthMask(GL_TRUE);
        clear |= GL_DEPTH_BUFFER_BIT;
    }
    if (clear) gl::Clear(clear);

    const float aspect = std::max(1.0f, camera.viewport.z * float(m_target.x)) /
                         std::max(1.0f, camera.viewport.w * float(m_target.y));
    const glm::mat4 view = camera.ViewMatrix();
    const glm::mat4 viewProj = camera.ProjectionMatrix(aspect) * view;

    // Sort keys: camera-space depth of each item's bounds centre.
    std::vector<float> depth(items.size(), 0.0f);
    std::vector<size_t> opaque, transparent;
    for (size_t i = 0; i < items.size(); ++i) {
        const DrawItem& it = items[i];
        if (!it.mesh) continue;
        depth[i] = (view * it.model * glm::vec4(it.mesh->BoundsCentre(), 1)).z;
        (it.material.transparent ? transparent : opaque).push_back(i);
    }
    std::stable_sort(opaque.begin(), opaque.end(), [&](size_t a, size_t b) {
        if (items[a].sortOrder != items[b].sortOrder) return items[a].sortOrder < items[b].sortOrder;
        return depth[a] < depth[b];
    });
    std::stable_sort(transparent.begin(), transparent.end(), [&](size_t a, size_t b) {
        if (items[a].sortOrder != items[b].sortOrder) return items[a].sortOrder < items[b].sortOrder;
        return depth[a] > depth[b];
    });

    m_world->Use();
    gl::UniformMatrix4fv(m_world->Location("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
    const glm::vec3 camPos = camera.WorldPosition();
    gl::Uniform3fv(m_world->Location("uCameraPos"), 1, glm::value_ptr(camPos));
    const glm::vec3 ambient(m_ambient.r, m_ambient.g, m_ambient.b);
    gl::Uniform3fv(m_world->Location("uAmbient"), 1, glm::value_ptr(ambient));

    const int count = int(std::min<size_t>(lights.size(), shaders::MAX_LIGHTS));
    if (lights.size() > size_t(count) && !m_warnedLights) {
        Log::Message("Renderer: more than " + std::to_string(shaders::MAX_LIGHTS) +
                     " lights; extra ones ignored");
        m_warnedLights = true;
    }
    glm::vec4 pos[shaders::MAX_LIGHTS], dir[shaders::MAX_LIGHTS], col[shaders::MAX_LIGHTS],
        cone[shaders::MAX_LIGHTS];
    for (int i = 0; i < count; ++i) {
        const LightParams& l = lights[size_t(i)];
        const bool spot = l.kind == LightKind::Spot;
        pos[i] = glm::vec4(l.position, spot ? 1.0f : 0.0f);
        glm::vec3 d = glm::length(l.direction) > 1e-6f ? glm::normalize(l.direction) : glm::vec3(0, 0, 1);
        dir[i] = glm::vec4(d, l.range);
        col[i] = glm::vec4(l.color.r, l.color.g, l.color.b, 1) * l.intensity;
        const float half = glm::radians(std::clamp(l.spotAngle, 1.0f, 179.0f) * 0.5f);
        // A soft edge over the outer fifth of the cone.
        cone[i] = glm::vec4(std::cos(half), std::cos(half * 0.8f), 0, 0);
    }
    gl::Uniform1i(m_world->Location("uLightCount"), count);
    if (count > 0) {
        gl::Uniform4fv(m_world->Location("uLightPos[0]"), count, glm::value_ptr(pos[0]));
        gl::Uniform4fv(m_world->Location("uLightDir[0]"), count, glm::value_ptr(dir[0]));
        gl::Uniform4fv(m_world->Location("uLightColor[0]"), count, glm::value_ptr(col[0]));
        gl::Uniform4fv(m_world->Location("uLightCone[0]"), count, glm::value_ptr(cone[0]));
    }

    const int locModel = m_world->Location("uModel");
    const int locNormal = m_world->Location("uNormalMat");
    const int locColor = m_world->Location("uColor");
    const int locMask = m_world->Location("uUseMask");
    const int locLit = m_world->Location("uLit");
    const int locSpec = m_world->Location("uSpecular");

    gl::Enable(GL_DEPTH_TEST);
    gl::DepthFunc(GL_LEQUAL);
    // Camera space is left-handed, so outward faces wound counter-clockwise in the mesh arrive
    // clockwise on screen.
    gl::FrontFace(GL_CW);
    gl::CullFace(GL_BACK);

    auto drawList = [&](const std::vector<size_t>& order, bool blended) {
        if (blended) {
            gl::Enable(GL_BLEND);
            gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            gl::DepthMask(GL_FALSE);
        } else {
            gl::Disable(GL_BLEND);
            gl::DepthMask(GL_TRUE);
        }
        // Redundant state changes cost real time on the software renderer: skip them.
        int cull = -1;
        unsigned tex0 = 0, tex1 = 0;
        for (size_t i : order) {
            const DrawItem& it = items[i];
            const MaterialParams& m = it.material;
            if (cull != int(!m.doubleSided)) {
                cull = int(!m.doubleSided);
                if (cull)
                    gl::Enable(GL_CULL_FACE);
                else
                    gl::Disable(GL_CULL_FACE);
            }
            const glm::mat3 normalMat = glm::transpose(glm::inverse(glm::mat3(it.model)));
            gl::UniformMatrix4fv(locModel, 1, GL_FALSE, glm::value_ptr(it.model));
            gl::UniformMatrix3fv(locNormal, 1, GL_FALSE, glm::value_ptr(normalMat));
            const glm::vec4 c = Vec(m.color);
            gl::Uniform4fv(locColor, 1, glm::value_ptr(c));
            gl::Uniform1i(locMask, m.mask ? 1 : 0);
            gl::Uniform1i(locLit, m.lit ? 1 : 0);
            gl::Uniform1f(locSpec, m.specular);
            const unsigned t0 = (m.texture ? m.texture : m_white.get())->Id();
            const unsigned t1 = (m.mask ? m.mask : m_white.get())->Id();
            if (t0 != tex0) BindTexture(0, m.texture, m_white.get());
            if (t1 != tex1) BindTexture(1, m.mask, m_white.get());
            tex0 = t0;
            tex1 = t1;
            it.mesh->Draw(it.subMesh);
            ++m_drawCalls;
        }
    };
    drawList(opaque, false);
    drawList(transparent, true);

    gl::DepthMask(GL_TRUE);
    gl::Disable(GL_BLEND);
    gl::Disable(GL_CULL_FACE);
    gl::Disable(GL_SCISSOR_TEST);
    gl::ActiveTexture(GL_TEXTURE0);
}

void Renderer::FlushSprites(const Texture* texture) {
    if (m_spriteVerts.empty()) return;
    BindTexture(0, texture, m_white.get());
    gl::BindVertexArray(m_spriteVao);
    gl::BindBuffer(GL_ARRAY_BUFFER, m_spriteVbo);
    // Orphan and refill: cheaper than waiting for the previous batch to be consumed.
    gl::BufferData(GL_ARRAY_BUFFER, GLsizeiptr(m_spriteVerts.size() * sizeof(SpriteVertex)),
                   m_spriteVerts.data(), GL_STREAM_DRAW);
    gl::DrawArrays(GL_TRIANGLES, 0, GLsizei(m_spriteVerts.size()));
    ++m_drawCalls;
    m_spriteVerts.clear();
}

void Renderer::DrawBillboards(const CameraParams& camera, const Texture* texture,
                              const std::vector<Billboard>& sprites, BlendMode blend) {
    if (sprites.empty()) return;
    ApplyViewport(camera);
    const float aspect = std::max(1.0f, camera.viewport.z * float(m_target.x)) /
                         std::max(1.0f, camera.viewport.w * float(m_target.y));
    const glm::mat4 view = camera.ViewMatrix();
    const glm::mat4 viewProj = camera.ProjectionMatrix(aspect) * view;
    const glm::mat4 camWorld = glm::inverse(view);
    const glm::vec3 right = glm::normalize(glm::vec3(camWorld[0]));
    const glm::vec3 up = glm::normalize(glm::vec3(camWorld[1]));

    std::vector<size_t> order(sprites.size());
    std::iota(order.begin(), order.end(), size_t(0));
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
            const glm::vec2 r(p.x * cs - p.y * sn, p.x * sn + p.y * cs);
            v[k] = {b.position + right * r.x + up * r.y, uv[k], Vec(b.color)};
        }
        for (int k : {0, 1, 2, 0, 2, 3})
            m_spriteVerts.push_back(v[k]);
    }

    m_sprite->Use();
    gl::UniformMatrix4fv(m_sprite->Location("uMvp"), 1, GL_FALSE, glm::value_ptr(viewProj));
    gl::Enable(GL_DEPTH_TEST);
    gl::DepthFunc(GL_LEQUAL);
    gl::DepthMask(GL_FALSE);
    gl::Disable(GL_CULL_FACE);
    gl::Enable(GL_BLEND);
    if (blend == BlendMode::Additive)
        gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else
        gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    FlushSprites(texture);
    gl::DepthMask(GL_TRUE);
    gl::Disable(GL_BLEND);
    gl::Disable(GL_SCISSOR_TEST);
}

void Renderer::DrawUi(glm::ivec2 screenSizePx, const std::vector<UiQuad>& quads) {
    if (quads.empty()) return;
    gl::Viewport(0, 0, screenSizePx.x, screenSizePx.y);
    gl::Disable(GL_DEPTH_TEST);
    gl::DepthMask(GL_FALSE);
    gl::Disable(GL_CULL_FACE);
    gl::Enable(GL_BLEND);
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    m_sprite->Use();
    // Pixels with the origin at the top-left.
    const glm::mat4 ortho = glm::ortho(0.0f, float(screenSizePx.x), float(screenSizePx.y), 0.0f, -1.0f, 1.0f);
    gl::UniformMatrix4fv(m_sprite->Location("uMvp"), 1, GL_FALSE, glm::value_ptr(ortho));

    const Texture* batchTex = nullptr;
    std::optional<glm::vec4> batchClip;
    // Scissor y runs bottom-up in GL.
    auto applyClip = [&](const std::optional<glm::vec4>& clip) {
        if (!clip) {
            gl::Disable(GL_SCISSOR_TEST);
            return;
        }
        gl::Enable(GL_SCISSOR_TEST);
        const int x = int(std::floor(clip->x)), w = std::max(0, int(std::ceil(clip->z)));
        const int h = std::max(0, int(std::ceil(clip->w)));
        const int yTop = int(std::floor(clip->y));
        gl::Scissor(x, screenSizePx.y - (yTop + h), w, h);
    };
    m_spriteVerts.clear();
    for (const UiQuad& q : quads) {
        if (!m_spriteVerts.empty() && (q.texture != batchTex || q.clip != batchClip)) {
            FlushSprites(batchTex);
        }
        if (m_spriteVerts.empty()) {
            applyClip(q.clip);
            batchTex = q.texture;
            batchClip = q.clip;
        }
        const glm::vec4& r = q.uvRect;
        const glm::vec2 uv[4] = {{r.x, r.y + r.w}, {r.x + r.z, r.y + r.w}, {r.x + r.z, r.y}, {r.x, r.y}};
        const glm::vec4 c = Vec(q.color);
        SpriteVertex v[4];
        for (int k = 0; k < 4; ++k)
            v[k] = {glm::vec3(q.corners[k], 0), uv[k], c};
        for (int k : {0, 1, 2, 0, 2, 3})
            m_spriteVerts.push_back(v[k]);
    }
    FlushSprites(batchTex);
    gl::Disable(GL_SCISSOR_TEST);
    gl::Disable(GL_BLEND);
    gl::DepthMask(GL_TRUE);
}

Image Renderer::ReadPixels() const {
    Image img(m_target.x, m_target.y);
    if (img.Empty()) return img;
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<uint8_t> raw(img.pixels.size());
    gl::ReadPixels(0, 0, m_target.x, m_target.y, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    // GL rows run bottom-up; images run top-down.
    const size_t row = size_t(m_target.x) * 4;
    for (int y = 0; y < m_target.y; ++y)
        std::copy_n(&raw[size_t(m_target.y - 1 - y) * row], row, &img.pixels[size_t(y) * row]);
    return img;
}

void Renderer::Finish() const {
    gl::Finish();
}

} // namespace wag
