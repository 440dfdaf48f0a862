// The world pass of one camera: items culled and sorted, lit through the cheapest path that draws
// the same pixels, with the still ones through the kept picture.
#include "engine/core/Log.h"
#include "engine/render/Gl.h"
#include "engine/render/GpuMesh.h"
#include "engine/render/KeptPicture.h"
#include "engine/render/RendererParts.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <glm/gtc/type_ptr.hpp>

namespace wag {

namespace {

// Opaque items sort by the farthest corner of their box, so a floor or a wall that spans the room
// comes after what stands on it or before it; transparent ones by the centre.
float SortDepth(const glm::mat4& modelView, glm::vec3 lo, glm::vec3 hi, bool transparent) {
    // Camera-space z grows away from the eye, so the larger value is the farther one.
    if (transparent) return (modelView * glm::vec4((lo + hi) * 0.5f, 1)).z;
    // Starts below any depth a scene would hold, so the first corner replaces it.
    float far = -1e30f;
    for (int k = 0; k < 8; ++k) {
        // The three bits of k choose low or high per axis: k = 5 (binary 101) gives hi.x, lo.y,
        // hi.z.
        const glm::vec3 p(k & 1 ? hi.x : lo.x, k & 2 ? hi.y : lo.y, k & 4 ? hi.z : lo.z);
        far = std::max(far, (modelView * glm::vec4(p, 1)).z);
    }
    return far;
}

// Whether a box (mesh space) lies wholly outside one side of the view, seen through `mvp`.
bool OutsideView(const glm::mat4& mvp, glm::vec3 lo, glm::vec3 hi) {
    // The test runs in clip space, before the divide by w, so corners behind the eye need no
    // special case. It is conservative: a box that misses the view diagonally, with no single side
    // having all eight corners beyond it, returns false and is drawn.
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
    // Leaves `unit` active afterwards; EndWorld goes back to unit 0 for the drawing that follows.
    gl::ActiveTexture(GLenum(GL_TEXTURE0 + unit));
    gl::BindTexture(GL_TEXTURE_2D, tex ? tex->Id() : 0);
}

} // namespace

// Besides filling the frame this changes GL and renderer state: viewport, scissor, depth state,
// m_order and the pass number. DrawList relies on those, so a frame is meant to be drawn before
// another one is prepared; DrawPatches repeats the state steps itself for each patch.
Renderer::WorldFrame Renderer::PrepareWorld(const CameraParams& camera,
                                            const std::vector<LightParams>& lights,
                                            const std::vector<DrawItem>& items) {
    WorldFrame w;
    // The frame borrows the caller's camera, lights and items, so they must outlive it and stay
    // unchanged until it is drawn.
    w.camera = &camera;
    w.lights = &lights;
    w.items = &items;
    w.viewport = ApplyViewport(camera);
    // The viewport is in fractions of the target: a full one on 1280x720 gives 1280 / 720 = 1.78.
    // The floor of one pixel avoids dividing by zero on an empty target or viewport.
    const float aspect = std::max(1.0f, camera.viewport.z * float(m_target.x)) /
                         std::max(1.0f, camera.viewport.w * float(m_target.y));
    w.view = camera.ViewMatrix();
    w.wv.viewProj = camera.ProjectionMatrix(aspect) * w.view;
    w.wv.cameraPos = camera.WorldPosition();
    w.wv.ambient = glm::vec3(m_ambient.r, m_ambient.g, m_ambient.b);

    // Indexed by item, not by place in a list, so the sorts below can look depths up directly.
    // Skipped items keep 0, which is not compared since they enter neither list.
    std::vector<float> depth(items.size(), 0.0f);
    for (size_t i = 0; i < items.size(); ++i) {
        const DrawItem& it = items[i];
        // Items without a mesh end here, which is why DrawList and MovingRects can use it.mesh
        // unchecked.
        if (!it.mesh) continue;
        const auto [lo, hi] = it.mesh->SubMeshBounds(it.subMesh);
        // What lies wholly outside the view is not sent: the software renderer would still
        // transform and clip every vertex of it.
        if (OutsideView(w.wv.viewProj * it.model, lo, hi)) continue;
        depth[i] = SortDepth(w.view * it.model, lo, hi, it.material.transparent);
        (it.material.transparent ? w.transparent : w.opaque).push_back(i);
    }
    // Opaque near to far: what lies behind something already drawn fails the depth test before
    // it is shaded.
    std::stable_sort(w.opaque.begin(), w.opaque.end(), [&](size_t a, size_t b) {
        if (items[a].sortOrder != items[b].sortOrder) return items[a].sortOrder < items[b].sortOrder;
        // Equal depths keep the caller's order, because the sort is stable; coplanar items
        // therefore don't swap between frames.
        return depth[a] < depth[b];
    });
    std::stable_sort(w.transparent.begin(), w.transparent.end(), [&](size_t a, size_t b) {
        if (items[a].sortOrder != items[b].sortOrder) return items[a].sortOrder < items[b].sortOrder;
        // Far to near, since each transparent item blends with what is already behind it.
        return depth[a] > depth[b];
    });
    m_order = w.opaque;
    m_order.insert(m_order.end(), w.transparent.begin(), w.transparent.end());

    if (lights.size() > size_t(MAX_WORLD_LIGHTS) && !m_warnedLights) {
        Log::Message("Renderer: more than " + std::to_string(MAX_WORLD_LIGHTS) +
                     " lights; extra ones ignored");
        m_warnedLights = true;
    }
    w.packed = PackLights(lights);
    // A new number makes each program's stored pass stale, so its camera and lights are sent again
    // on first use. Programs start at pass 0 and the count is at least 1 here, so a newly built
    // one is stale too.
    ++m_pass;
    WorldState();
    return w;
}

void Renderer::WorldState() {
    gl::Enable(GL_DEPTH_TEST);
    // Equal depth passes, so of two surfaces at the same depth the one drawn later shows.
    gl::DepthFunc(GL_LEQUAL);
    // Camera space is left-handed, so outward faces wound counter-clockwise in the mesh arrive
    // clockwise on screen.
    gl::FrontFace(GL_CW);
    // This just picks the side to drop; DrawList turns culling on or off per item, by doubleSided.
    gl::CullFace(GL_BACK);
}

void Renderer::ClearView(const WorldFrame& w) {
    const CameraParams& camera = *w.camera;
    GLbitfield clear = 0;
    if (camera.clearColour) {
        // glClear obeys the write masks, so a channel masked off by earlier drawing would keep its
        // old contents. The same goes for the depth mask below.
        gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        gl::ClearColor(camera.clearColor.r, camera.clearColor.g, camera.clearColor.b, camera.clearColor.a);
        clear |= GL_COLOR_BUFFER_BIT;
    }
    if (camera.clearDepth) {
        gl::DepthMask(GL_TRUE);
        clear |= GL_DEPTH_BUFFER_BIT;
    }
    if (clear) gl::Clear(clear);
}

// Draws the items in the given order. `issue` makes one GL draw, `drawOne` may turn one surface
// into up to five of them, and the loop at the end may first break an item into face directions.
// Callers set the viewport and WorldState before, and call EndWorld after the last list.
void Renderer::DrawList(const WorldFrame& w, const std::vector<size_t>& order, bool blended) {
    const WorldView& wv = w.wv;
    const PackedLights& packed = w.packed;
    const glm::ivec4& viewport = w.viewport;
    const std::vector<DrawItem>& items = *w.items;
    // Camera and lights go to a program once per pass, the first time an item uses it.
    auto setUpPass = [&](WorldProgram& p) {
        // glUniform writes to the program in use, so this must run after Use().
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

    if (blended) {
        gl::Enable(GL_BLEND);
        // Alpha has its own factors so an opaque target stays opaque: drawing alpha 0.5 over 1
        // gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
        gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Transparent items are tested against depth but don't write it, so one can't hide another
        // that is drawn after it.
        gl::DepthMask(GL_FALSE);
    } else {
        gl::Disable(GL_BLEND);
        gl::DepthMask(GL_TRUE);
    }
    // Redundant state changes cost real time on the software renderer: skip them.
    int cull = -1;
    // These start at values no item matches, so the first draw sets its state whatever an earlier
    // list or UI call left behind.
    const WorldProgram* current = nullptr;
    unsigned tex0 = ~0u, tex1 = ~0u;
    auto issue = [&](const DrawItem& it, const WorldShade& shade, const MeshData::SubMesh* range) {
        const MaterialParams& m = it.material;
        WorldProgram* p = World(shade.variant);
        // A variant whose program can't be built leaves its item undrawn and uncounted.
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
                // The inverse transpose keeps normals perpendicular under uneven scale. Scaling x
                // by 2 turns the tangent (1, -1, 0) into (2, -1, 0) and the normal (1, 1, 0) into
                // (0.5, 1, 0), whose dot product is still 0.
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
        // Counted per GL draw, so an item split into parts or bands adds several here and to
        // m_flatDraws.
        ++m_drawCalls;
        if (shade.flatSurface) ++m_flatDraws;
    };
    // A large flat surface whose highlight shows in a small part of it: the rest is drawn
    // without the highlight, through scissor bands round that part.
    auto drawOne = [&](const DrawItem& it, const WorldShade& shade, const MeshData::SubMesh* range) {
        // Both rectangles are in normalized device coordinates, {x0, y0, x1, y1}. Without either
        // of them, or when blending, the surface goes out in one draw.
        if (blended || !shade.highlightRect || !shade.surfaceRect) return issue(it, shade, range);
        const glm::vec4& h = *shade.highlightRect;
        // Nowhere on the surface does the highlight reach even half of what could show.
        if (h.z <= h.x || h.w <= h.y) return issue(it, WithoutHighlight(shade), range);
        // Maps -1..1 onto the viewport: in an 800x600 viewport at the origin, x = -0.5 becomes 200
        // and y = 0.5 becomes 450. Rounding goes outwards, then `pad` pixels are added and the
        // result is cut to the viewport; the last max turns a rectangle lying outside into an
        // empty one instead of an inverted one.
        auto toPixels = [&](const glm::vec4& ndc, int pad) {
            const glm::vec2 lo =
                glm::vec2(viewport) + (glm::vec2(ndc) * 0.5f + 0.5f) * glm::vec2(viewport.z, viewport.w);
            const glm::vec2 hi = glm::vec2(viewport) +
                                 (glm::vec2(ndc.z, ndc.w) * 0.5f + 0.5f) * glm::vec2(viewport.z, viewport.w);
            const glm::ivec2 a = glm::max(glm::ivec2(glm::floor(lo)) - pad, glm::ivec2(viewport));
            const glm::ivec2 b = glm::min(glm::ivec2(glm::ceil(hi)) + pad,
                                          glm::ivec2(viewport) + glm::ivec2(viewport.z, viewport.w));
            return glm::ivec4(a, glm::max(a, b));
        };
        // Pixels of the surface outside this rectangle would not be drawn once it is split, hence
        // the wider margin.
        const glm::ivec4 surface = toPixels(*shade.surfaceRect, 2);
        glm::ivec4 lit = toPixels(*shade.highlightRect, 1);
        lit = glm::ivec4(glm::max(glm::ivec2(lit), glm::ivec2(surface)),
                         glm::min(glm::ivec2(lit.z, lit.w), glm::ivec2(surface.z, surface.w)));
        // If the highlight misses the surface, the cut above can leave the end before the start;
        // this makes it empty, so the side bands can't get a negative height.
        lit = glm::ivec4(glm::ivec2(lit), glm::max(glm::ivec2(lit), glm::ivec2(lit.z, lit.w)));
        auto area = [](const glm::ivec4& r) { return int64_t(r.z - r.x) * int64_t(r.w - r.y); };
        // Each band is a draw of its own: worth it only when it spares enough pixels.
        constexpr int64_t MIN_SPARED_PIXELS = 2000;
        // A 100x100 surface with a 60x60 highlight spares 6400 pixels and is split; with a 95x90
        // one it spares 1450 and is drawn whole.
        if (area(surface) - area(lit) < MIN_SPARED_PIXELS) return issue(it, shade, range);
        const WorldShade plain = WithoutHighlight(shade);
        // Below and above at full width, then left and right beside the highlight. For surface {0,
        // 0, 100, 100} and lit {20, 30, 60, 80} the bands hold 3000, 2000, 1000 and 2000 pixels;
        // with the 2000 lit ones that makes 10000, so no pixel is drawn twice or missed.
        const glm::ivec4 bands[4] = {{surface.x, surface.y, surface.z, lit.y},
                                     {surface.x, lit.w, surface.z, surface.w},
                                     {surface.x, lit.y, lit.x, lit.w},
                                     {lit.z, lit.y, surface.z, lit.w}};
        for (const glm::ivec4& b : bands) {
            // A band is empty where the highlight touches that edge of the surface.
            if (area(b) <= 0) continue;
            ScissorTo({b.x, b.y, b.z - b.x, b.w - b.y});
            issue(it, plain, range);
        }
        if (area(lit) > 0) {
            ScissorTo({lit.x, lit.y, lit.z - lit.x, lit.w - lit.y});
            issue(it, shade, range);
        }
        // The next item expects the whole viewport again; inside a patch ScissorTo still cuts it
        // to the patch.
        ScissorTo(viewport);
    };
    for (size_t i : order) {
        const DrawItem& it = items[i];
        const MaterialParams& m = it.material;
        const FlatSplit* split = it.mesh->Split(it.subMesh);
        // A box or a disc with sides goes face direction by direction, each on the flat path,
        // and only the ones that turn towards the camera: what the GPU would cull is not sent.
        if (split && m.lit && packed.spotCount == 0) {
            // A mirroring matrix reverses the winding on screen, so the GPU culls the opposite
            // faces. The facing test below is flipped to agree with it.
            const bool mirrored = glm::determinant(glm::mat3(it.model)) < 0;
            const glm::mat3 normalMat = glm::transpose(glm::inverse(glm::mat3(it.model)));
            const glm::mat4 mvp = wv.viewProj * it.model;
            for (const FlatPart& part : split->parts) {
                if (OutsideView(mvp, part.lo, part.hi)) continue;
                if (!m.doubleSided) {
                    // One normal serves the whole part, so its planes differ just in position. Its
                    // length doesn't matter, as the test reads only the sign.
                    const glm::vec3 n = normalMat * part.planes[0].normal;
                    const bool anyFront =
                        std::any_of(part.planes.begin(), part.planes.end(), [&](const FlatFace& f) {
                            // Any point of a plane tells which side the eye is on. The part is
                            // kept as soon as one of its planes faces the eye, and the GPU culls
                            // the others.
                            const glm::vec3 p0(it.model * glm::vec4(f.outline[0], 1));
                            return (glm::dot(n, wv.cameraPos - p0) > 0) != mirrored;
                        });
                    if (!anyFront) continue;
                }
                const MeshData::SubMesh range{part.firstIndex, part.indexCount};
                drawOne(it, ShadeItem(m, it.model, std::span<const FlatFace>(part.planes), packed, wv),
                        &range);
            }
            // Triangles that belong to no flat part are shaded without flat faces, as one further
            // draw.
            if (split->rest.indexCount > 0 && !OutsideView(mvp, split->restLo, split->restHi))
                drawOne(it, ShadeItem(m, it.model, nullptr, packed, wv), &split->rest);
            continue;
        }
        // Meshes without a split, unlit items, and everything while a spot light is present go out
        // as the whole sub-mesh.
        drawOne(it, ShadeItem(m, it.model, it.mesh->Flat(it.subMesh), packed, wv), nullptr);
    }
}

// Returns an empty plan when the picture can't be used, which makes ComposeWorld draw everything
// directly. It may drop or create m_picture, so it must run before ComposeWorld in the same pass.
StillItems::Plan Renderer::PlanStill(const WorldFrame& w) {
    const CameraParams& camera = *w.camera;
    // The copy replaces colour and depth over the whole target, so a camera that covers part of
    // it, or keeps what was there, would lose what earlier drawing left.
    const bool whole =
        w.viewport == glm::ivec4(0, 0, m_target.x, m_target.y) && camera.clearColour && camera.clearDepth;
    if (!m_keepStill || !whole) return {};
    if (m_picture && m_picture->Size() != m_target) m_picture.reset();
    // m_still must not go on planning with a picture that no longer exists.
    if (!m_picture) m_still.Forget();

    // Everything the view is made of, as numbers: any change starts the settling again.
    const glm::mat4& viewProj = w.wv.viewProj;
    std::vector<float> view(&viewProj[0][0], &viewProj[0][0] + 16);
    const glm::vec3 eye = w.wv.cameraPos;
    view.insert(view.end(), {eye.x, eye.y, eye.z, m_ambient.r, m_ambient.g, m_ambient.b, float(m_target.x),
                             float(m_target.y), camera.clearColor.r, camera.clearColor.g, camera.clearColor.b,
                             camera.clearColor.a});
    // The caller's full list is used, not the packed one, so a change to a light beyond
    // MAX_WORLD_LIGHTS also counts as a change of view.
    for (const LightParams& l : *w.lights)
        view.insert(view.end(), {float(l.kind), l.color.r, l.color.g, l.color.b, l.color.a, l.intensity,
                                 l.position.x, l.position.y, l.position.z, l.direction.x, l.direction.y,
                                 l.direction.z, l.range, l.spotAngle});
    std::vector<StillKey> keys;
    keys.reserve(w.opaque.size());
    // Keys run parallel to w.opaque, so plan.kept[k] speaks of w.opaque[k], not of item k.
    for (size_t i : w.opaque)
        keys.push_back(StillKey::Of((*w.items)[i]));
    StillItems::Plan plan = m_still.Next(view, keys);
    if (plan.usePicture && !m_picture) {
        m_picture = KeptPicture::Create(m_target);
        if (!m_picture) {
            // Without memory or driver support for a picture, keeping is switched off, so later
            // passes don't try again each time.
            SetKeepStill(false);
            return {};
        }
    }
    return plan;
}

void Renderer::ComposeWorld(const WorldFrame& w, const StillItems::Plan& plan) {
    if (!plan.usePicture) {
        ClearView(w);
        DrawList(w, w.opaque, false);
        DrawList(w, w.transparent, true);
        return EndWorld();
    }
    // Both lists keep the sorted order, so sortOrder and near-to-far still hold within each.
    std::vector<size_t> kept, moving;
    for (size_t k = 0; k < w.opaque.size(); ++k)
        (plan.kept[k] ? kept : moving).push_back(w.opaque[k]);
    // Read before the picture is bound, since binding it replaces the framebuffer the result has
    // to go to.
    GLint target = 0;
    gl::GetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    if (plan.redraw) {
        m_picture->Bind();
        // PlanStill allows a picture only for a full viewport of the same size, so the current
        // viewport fits the picture as well.
        ClearView(w);
        DrawList(w, kept, false);
        ++m_pictureRedraws;
    }
    const bool copied = m_picture->CopyTo(GLuint(target));
    ScissorTo(w.viewport);
    if (copied) {
        // The copy brings the still items' depth along, so a still wall in front hides a moving
        // item as if both had been drawn now.
        DrawList(w, moving, false);
    } else {
        // When the copy is refused the frame is still completed: the target is cleared and the
        // full opaque list drawn directly, and later passes skip the picture.
        SetKeepStill(false);
        ClearView(w);
        DrawList(w, w.opaque, false);
    }
    DrawList(w, w.transparent, true);
    EndWorld();
}

void Renderer::EndWorld() {
    // Depth writes must be back on, or a later depth clear would have no effect.
    gl::DepthMask(GL_TRUE);
    gl::Disable(GL_BLEND);
    gl::Disable(GL_CULL_FACE);
    ScissorOff();
    gl::ActiveTexture(GL_TEXTURE0);
}

void Renderer::DrawWorldNow(const CameraParams& camera, const std::vector<LightParams>& lights,
                            const std::vector<DrawItem>& items) {
    const WorldFrame w = PrepareWorld(camera, lights, items);
    // The plan is made after the frame is prepared because it compares the culled, sorted opaque
    // list with that of earlier passes.
    ComposeWorld(w, PlanStill(w));
}

} // namespace wag
