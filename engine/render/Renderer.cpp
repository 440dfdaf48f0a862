#include "engine/render/Renderer.h"

#include "engine/core/Log.h"
#include "engine/render/Gl.h"
#include "engine/render/GpuMesh.h"
#include "engine/render/KeptPicture.h"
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

struct Renderer::WorldProgram {
    std::unique_ptr<ShaderProgram> program;
    WorldVariant variant;
    int model = -1, normalMat = -1, viewProj = -1, color = -1, specular = -1, cameraPos = -1, ambient = -1;
    int flatNormal = -1, flatDiffuse = -1, dirTowards = -1, dirColor = -1;
    int spotPos = -1, spotDir = -1, spotColor = -1, spotCone = -1;
    uint64_t pass = 0; // the DrawWorld call whose camera and lights it holds
};

namespace {

glm::vec4 Vec(const Color& c) {
    return c.Vec();
}

// Opaque items sort by the farthest corner of their box, so a floor or a wall that spans the room
// comes after what stands on it or before it; transparent ones by the centre.
float SortDepth(const glm::mat4& modelView, glm::vec3 lo, glm::vec3 hi, bool transparent) {
    if (transparent) return (modelView * glm::vec4((lo + hi) * 0.5f, 1)).z;
    float far = -1e30f;
    for (int k = 0; k < 8; ++k) {
        const glm::vec3 p(k & 1 ? hi.x : lo.x, k & 2 ? hi.y : lo.y, k & 4 ? hi.z : lo.z);
        far = std::max(far, (modelView * glm::vec4(p, 1)).z);
    }
    return far;
}

// Whether a box (mesh space) lies wholly outside one side of the view, seen through `mvp`.
bool OutsideView(const glm::mat4& mvp, glm::vec3 lo, glm::vec3 hi) {
    glm::vec4 c[8];
    for (int k = 0; k < 8; ++k)
        c[k] = mvp * glm::vec4(k & 1 ? hi.x : lo.x, k & 2 ? hi.y : lo.y, k & 4 ? hi.z : lo.z, 1);
    for (int axis = 0; axis < 3; ++axis)
        for (const float sign : {-1.0f, 1.0f}) {
            bool allOut = true;
            for (int k = 0; k < 8 && allOut; ++k)
                allOut = sign * c[k][axis] > c[k].w;
            if (allOut) return true;
        }
    return false;
}

void BindTexture(int unit, const Texture* tex) {
    gl::ActiveTexture(GLenum(GL_TEXTURE0 + unit));
    gl::BindTexture(GL_TEXTURE_2D, tex ? tex->Id() : 0);
}

} // namespace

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

void Renderer::Clear(const Color& color) {
    gl::Disable(GL_SCISSOR_TEST);
    gl::Viewport(0, 0, m_target.x, m_target.y);
    gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl::DepthMask(GL_TRUE);
    gl::ClearColor(color.r, color.g, color.b, color.a);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

glm::ivec4 Renderer::ApplyViewport(const CameraParams& camera) {
    const int x = int(std::lround(camera.viewport.x * float(m_target.x)));
    const int y = int(std::lround(camera.viewport.y * float(m_target.y)));
    const int w = std::max(1, int(std::lround(camera.viewport.z * float(m_target.x))));
    const int h = std::max(1, int(std::lround(camera.viewport.w * float(m_target.y))));
    gl::Viewport(x, y, w, h);
    // Clearing must stay inside the camera's rectangle: a picture-in-picture camera keeps the rest.
    gl::Enable(GL_SCISSOR_TEST);
    gl::Scissor(x, y, w, h);
    return {x, y, w, h};
}

void Renderer::DrawWorld(const CameraParams& camera, const std::vector<LightParams>& lights,
                         const std::vector<DrawItem>& items) {
    const glm::ivec4 viewport = ApplyViewport(camera);
    auto clearView = [&] {
        GLbitfield clear = 0;
        if (camera.clearColour) {
            gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            gl::ClearColor(camera.clearColor.r, camera.clearColor.g, camera.clearColor.b,
                           camera.clearColor.a);
            clear |= GL_COLOR_BUFFER_BIT;
        }
        if (camera.clearDepth) {
            gl::DepthMask(GL_TRUE);
            clear |= GL_DEPTH_BUFFER_BIT;
        }
        if (clear) gl::Clear(clear);
    };

    const float aspect = std::max(1.0f, camera.viewport.z * float(m_target.x)) /
                         std::max(1.0f, camera.viewport.w * float(m_target.y));
    const glm::mat4 view = camera.ViewMatrix();
    WorldView wv;
    wv.viewProj = camera.ProjectionMatrix(aspect) * view;
    wv.cameraPos = camera.WorldPosition();
    wv.ambient = glm::vec3(m_ambient.r, m_ambient.g, m_ambient.b);

    // Sort keys: camera-space depth of each item's bounds centre.
    std::vector<float> depth(items.size(), 0.0f);
    std::vector<size_t> opaque, transparent;
    for (size_t i = 0; i < items.size(); ++i) {
        const DrawItem& it = items[i];
        if (!it.mesh) continue;
        const auto [lo, hi] = it.mesh->SubMeshBounds(it.subMesh);
        // What lies wholly outside the view is not sent: the software renderer would still
        // transform and clip every vertex of it.
        if (OutsideView(wv.viewProj * it.model, lo, hi)) continue;
        depth[i] = SortDepth(view * it.model, lo, hi, it.material.transparent);
        (it.material.transparent ? transparent : opaque).push_back(i);
    }
    // Opaque near to far: what lies behind something already drawn fails the depth test before
    // it is shaded.
    std::stable_sort(opaque.begin(), opaque.end(), [&](size_t a, size_t b) {
        if (items[a].sortOrder != items[b].sortOrder) return items[a].sortOrder < items[b].sortOrder;
        return depth[a] < depth[b];
    });
    std::stable_sort(transparent.begin(), transparent.end(), [&](size_t a, size_t b) {
        if (items[a].sortOrder != items[b].sortOrder) return items[a].sortOrder < items[b].sortOrder;
        return depth[a] > depth[b];
    });
    m_order = opaque;
    m_order.insert(m_order.end(), transparent.begin(), transparent.end());

    if (lights.size() > size_t(MAX_WORLD_LIGHTS) && !m_warnedLights) {
        Log::Message("Renderer: more than " + std::to_string(MAX_WORLD_LIGHTS) +
                     " lights; extra ones ignored");
        m_warnedLights = true;
    }
    const PackedLights packed = PackLights(lights);
    ++m_pass;

    gl::Enable(GL_DEPTH_TEST);
    gl::DepthFunc(GL_LEQUAL);
    // Camera space is left-handed, so outward faces wound counter-clockwise in the mesh arrive
    // clockwise on screen.
    gl::FrontFace(GL_CW);
    gl::CullFace(GL_BACK);

    // Camera and lights go to a program once per call, the first time an item uses it.
    auto setUpPass = [&](WorldProgram& p) {
        p.pass = m_pass;
        gl::UniformMatrix4fv(p.viewProj, 1, GL_FALSE, glm::value_ptr(wv.viewProj));
        if (!p.variant.lit) return;
        gl::Uniform3fv(p.cameraPos, 1, glm::value_ptr(wv.cameraPos));
        gl::Uniform3fv(p.ambient, 1, glm::value_ptr(wv.ambient));
        // Flat items take only the lights whose highlight shows on them: set per item.
        if (p.variant.dirLights > 0 && !p.variant.flat) {
            gl::Uniform3fv(p.dirTowards, p.variant.dirLights, glm::value_ptr(packed.dirTowards[0]));
            gl::Uniform3fv(p.dirColor, p.variant.dirLights, glm::value_ptr(packed.dirColor[0]));
        }
        if (p.variant.spotLights > 0) {
            gl::Uniform4fv(p.spotPos, p.variant.spotLights, glm::value_ptr(packed.spotPos[0]));
            gl::Uniform3fv(p.spotDir, p.variant.spotLights, glm::value_ptr(packed.spotDir[0]));
            gl::Uniform3fv(p.spotColor, p.variant.spotLights, glm::value_ptr(packed.spotColor[0]));
            gl::Uniform2fv(p.spotCone, p.variant.spotLights, glm::value_ptr(packed.spotCone[0]));
        }
    };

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
        const WorldProgram* current = nullptr;
        unsigned tex0 = ~0u, tex1 = ~0u;
        auto issue = [&](const DrawItem& it, const WorldShade& shade, const MeshData::SubMesh* range) {
            const MaterialParams& m = it.material;
            WorldProgram* p = World(shade.variant);
            if (!p) return;
            if (p != current) {
                p->program->Use();
                current = p;
            }
            if (p->pass != m_pass) setUpPass(*p);
            if (cull != int(!m.doubleSided)) {
                cull = int(!m.doubleSided);
                if (cull)
                    gl::Enable(GL_CULL_FACE);
                else
                    gl::Disable(GL_CULL_FACE);
            }
            gl::UniformMatrix4fv(p->model, 1, GL_FALSE, glm::value_ptr(it.model));
            const glm::vec4 c = shade.color.Vec();
            gl::Uniform4fv(p->color, 1, glm::value_ptr(c));
            if (shade.variant.lit) {
                gl::Uniform1f(p->specular, m.specular);
                if (shade.variant.flat) {
                    gl::Uniform3fv(p->flatNormal, 1, glm::value_ptr(shade.flatNormal));
                    gl::Uniform3fv(p->flatDiffuse, 1, glm::value_ptr(shade.flatDiffuse));
                    if (shade.variant.dirLights > 0) {
                        gl::Uniform3fv(p->dirTowards, shade.variant.dirLights,
                                       glm::value_ptr(shade.highlightTowards[0]));
                        gl::Uniform3fv(p->dirColor, shade.variant.dirLights,
                                       glm::value_ptr(shade.highlightColor[0]));
                    }
                } else {
                    const glm::mat3 normalMat = glm::transpose(glm::inverse(glm::mat3(it.model)));
                    gl::UniformMatrix3fv(p->normalMat, 1, GL_FALSE, glm::value_ptr(normalMat));
                }
            }
            if (shade.variant.texture && m.texture->Id() != tex0) {
                BindTexture(0, m.texture);
                tex0 = m.texture->Id();
            }
            if (shade.variant.mask && m.mask->Id() != tex1) {
                BindTexture(1, m.mask);
                tex1 = m.mask->Id();
            }
            if (range)
                it.mesh->DrawRange(range->firstIndex, range->indexCount);
            else
                it.mesh->Draw(it.subMesh);
            ++m_drawCalls;
            if (shade.flatSurface) ++m_flatDraws;
        };
        // A large flat surface whose highlight shows in a small part of it: the rest is drawn
        // without the highlight, through scissor bands round that part.
        auto drawOne = [&](const DrawItem& it, const WorldShade& shade, const MeshData::SubMesh* range) {
            if (blended || !shade.highlightRect || !shade.surfaceRect) return issue(it, shade, range);
            const glm::vec4& h = *shade.highlightRect;
            // Nowhere on the surface does the highlight reach even half of what could show.
            if (h.z <= h.x || h.w <= h.y) return issue(it, WithoutHighlight(shade), range);
            auto toPixels = [&](const glm::vec4& ndc, int pad) {
                const glm::vec2 lo =
                    glm::vec2(viewport) + (glm::vec2(ndc) * 0.5f + 0.5f) * glm::vec2(viewport.z, viewport.w);
                const glm::vec2 hi = glm::vec2(viewport) + (glm::vec2(ndc.z, ndc.w) * 0.5f + 0.5f) *
                                                               glm::vec2(viewport.z, viewport.w);
                const glm::ivec2 a = glm::max(glm::ivec2(glm::floor(lo)) - pad, glm::ivec2(viewport));
                const glm::ivec2 b = glm::min(glm::ivec2(glm::ceil(hi)) + pad,
                                              glm::ivec2(viewport) + glm::ivec2(viewport.z, viewport.w));
                return glm::ivec4(a, glm::max(a, b));
            };
            const glm::ivec4 surface = toPixels(*shade.surfaceRect, 2);
            glm::ivec4 lit = toPixels(*shade.highlightRect, 1);
            lit = glm::ivec4(glm::max(glm::ivec2(lit), glm::ivec2(surface)),
                             glm::min(glm::ivec2(lit.z, lit.w), glm::ivec2(surface.z, surface.w)));
            lit = glm::ivec4(glm::ivec2(lit), glm::max(glm::ivec2(lit), glm::ivec2(lit.z, lit.w)));
            auto area = [](const glm::ivec4& r) { return int64_t(r.z - r.x) * int64_t(r.w - r.y); };
            // Each band is a draw of its own: worth it only when it spares enough pixels.
            constexpr int64_t MIN_SPARED_PIXELS = 2000;
            if (area(surface) - area(lit) < MIN_SPARED_PIXELS) return issue(it, shade, range);
            const WorldShade plain = WithoutHighlight(shade);
            const glm::ivec4 bands[4] = {{surface.x, surface.y, surface.z, lit.y},
                                         {surface.x, lit.w, surface.z, surface.w},
                                         {surface.x, lit.y, lit.x, lit.w},
                                         {lit.z, lit.y, surface.z, lit.w}};
            for (const glm::ivec4& b : bands) {
                if (area(b) <= 0) continue;
                gl::Scissor(b.x, b.y, b.z - b.x, b.w - b.y);
                issue(it, plain, range);
            }
            if (area(lit) > 0) {
                gl::Scissor(lit.x, lit.y, lit.z - lit.x, lit.w - lit.y);
                issue(it, shade, range);
            }
            gl::Scissor(viewport.x, viewport.y, viewport.z, viewport.w);
        };
        for (size_t i : order) {
            const DrawItem& it = items[i];
            const MaterialParams& m = it.material;
            const FlatSplit* split = it.mesh->Split(it.subMesh);
            // A box or a disc with sides goes face direction by direction, each on the flat path,
            // and only the ones that turn towards the camera: what the GPU would cull is not sent.
            if (split && m.lit && packed.spotCount == 0) {
                const bool mirrored = glm::determinant(glm::mat3(it.model)) < 0;
                const glm::mat3 normalMat = glm::transpose(glm::inverse(glm::mat3(it.model)));
                const glm::mat4 mvp = wv.viewProj * it.model;
                for (const FlatPart& part : split->parts) {
                    if (OutsideView(mvp, part.lo, part.hi)) continue;
                    if (!m.doubleSided) {
                        const glm::vec3 n = normalMat * part.planes[0].normal;
                        const bool anyFront =
                            std::any_of(part.planes.begin(), part.planes.end(), [&](const FlatFace& f) {
                                const glm::vec3 p0(it.model * glm::vec4(f.outline[0], 1));
                                return (glm::dot(n, wv.cameraPos - p0) > 0) != mirrored;
                            });
                        if (!anyFront) continue;
                    }
                    const MeshData::SubMesh range{part.firstIndex, part.indexCount};
                    drawOne(it, ShadeItem(m, it.model, std::span<const FlatFace>(part.planes), packed, wv),
                            &range);
                }
                if (split->rest.indexCount > 0 && !OutsideView(mvp, split->restLo, split->restHi))
                    drawOne(it, ShadeItem(m, it.model, nullptr, packed, wv), &split->rest);
                continue;
            }
            drawOne(it, ShadeItem(m, it.model, it.mesh->Flat(it.subMesh), packed, wv), nullptr);
        }
    };
    m_keptItems = 0;
    const StillItems::Plan plan = PlanStill(camera, viewport, wv.viewProj, lights, items, opaque);
    if (plan.usePicture) {
        std::vector<size_t> kept, moving;
        for (size_t k = 0; k < opaque.size(); ++k)
            (plan.kept[k] ? kept : moving).push_back(opaque[k]);
        GLint target = 0;
        gl::GetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
        if (plan.redraw) {
            m_picture->Bind();
            clearView();
            drawList(kept, false);
            ++m_pictureRedraws;
        }
        const bool copied = m_picture->CopyTo(GLuint(target));
        gl::Enable(GL_SCISSOR_TEST);
        if (copied) {
            m_keptItems = kept.size();
            drawList(moving, false);
        } else {
            SetKeepStill(false);
            clearView();
            drawList(opaque, false);
        }
    } else {
        clearView();
        drawList(opaque, false);
    }
    drawList(transparent, true);

    gl::DepthMask(GL_TRUE);
    gl::Disable(GL_BLEND);
    gl::Disable(GL_CULL_FACE);
    gl::Disable(GL_SCISSOR_TEST);
    gl::ActiveTexture(GL_TEXTURE0);
}

void Renderer::SetKeepStill(bool on) {
    m_keepStill = on;
    m_still.Forget();
    if (!on) m_picture.reset();
}

StillItems::Plan Renderer::PlanStill(const CameraParams& camera, const glm::ivec4& viewport,
                                     const glm::mat4& viewProj, const std::vector<LightParams>& lights,
                                     const std::vector<DrawItem>& items, const std::vector<size_t>& opaque) {
    const bool whole =
        viewport == glm::ivec4(0, 0, m_target.x, m_target.y) && camera.clearColour && camera.clearDepth;
    if (!m_keepStill || !whole) return {};
    if (m_picture && m_picture->Size() != m_target) m_picture.reset();
    if (!m_picture) m_still.Forget();

    // Everything the view is made of, as numbers: any change starts the settling again.
    std::vector<float> view(&viewProj[0][0], &viewProj[0][0] + 16);
    const glm::vec3 eye = camera.WorldPosition();
    view.insert(view.end(), {eye.x, eye.y, eye.z, m_ambient.r, m_ambient.g, m_ambient.b, float(m_target.x),
                             float(m_target.y), camera.clearColor.r, camera.clearColor.g, camera.clearColor.b,
                             camera.clearColor.a});
    for (const LightParams& l : lights)
        view.insert(view.end(), {float(l.kind), l.color.r, l.color.g, l.color.b, l.color.a, l.intensity,
                                 l.position.x, l.position.y, l.position.z, l.direction.x, l.direction.y,
                                 l.direction.z, l.range, l.spotAngle});
    std::vector<StillKey> keys;
    keys.reserve(opaque.size());
    for (size_t i : opaque)
        keys.push_back(StillKey::Of(items[i]));
    StillItems::Plan plan = m_still.Next(view, keys);
    if (plan.usePicture && !m_picture) {
        m_picture = KeptPicture::Create(m_target);
        if (!m_picture) {
            SetKeepStill(false);
            return {};
        }
    }
    return plan;
}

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

    gl::Enable(GL_DEPTH_TEST);
    gl::DepthFunc(GL_LEQUAL);
    gl::DepthMask(GL_FALSE);
    gl::Disable(GL_CULL_FACE);
    gl::Enable(GL_BLEND);
    if (blend == BlendMode::Additive)
        gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else
        gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    FlushSprites(texture, glm::value_ptr(viewProj));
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
    // Pixels with the origin at the top-left.
    const glm::mat4 ortho = glm::ortho(0.0f, float(screenSizePx.x), float(screenSizePx.y), 0.0f, -1.0f, 1.0f);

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
    for (UiQuad q : quads) {
        if (!TrimToVisible(q)) continue;
        if (const auto box = SolidBox(q, screenSizePx)) {
            FlushSprites(batchTex, glm::value_ptr(ortho));
            if (box->z > 0 && box->w > 0) {
                gl::Enable(GL_SCISSOR_TEST);
                gl::Scissor(box->x, box->y, box->z, box->w);
                gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
                gl::ClearColor(q.color.r, q.color.g, q.color.b, 1);
                gl::Clear(GL_COLOR_BUFFER_BIT);
                ++m_solidFills;
            }
            continue; // the next quad starts a batch and sets its own clip
        }
        if (!m_spriteVerts.empty() && (q.texture != batchTex || q.clip != batchClip)) {
            FlushSprites(batchTex, glm::value_ptr(ortho));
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
    FlushSprites(batchTex, glm::value_ptr(ortho));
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
