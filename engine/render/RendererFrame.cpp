// Recorded frames: the whole frame is known before anything is drawn, so a frame that differs from
// the last one only where world items moved is drawn anew only there.
#include "engine/render/Gl.h"
#include "engine/render/GpuMesh.h"
#include "engine/render/KeptPicture.h"
#include "engine/render/RendererParts.h"
#include "engine/render/ScreenPatches.h"
#include "engine/render/Texture.h"

#include <cstring>

namespace wag {

namespace {

void Put(std::vector<uint32_t>& out, float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    out.push_back(bits);
}
void Put(std::vector<uint32_t>& out, uint64_t v) {
    out.push_back(uint32_t(v));
    out.push_back(uint32_t(v >> 32));
}
void Put(std::vector<uint32_t>& out, const float* f, size_t n) {
    for (size_t i = 0; i < n; ++i)
        Put(out, f[i]);
}
void Put(std::vector<uint32_t>& out, const Color& c) {
    Put(out, &c.r, 1), Put(out, &c.g, 1), Put(out, &c.b, 1), Put(out, &c.a, 1);
}
void Put(std::vector<uint32_t>& out, const Texture* t) {
    Put(out, uint64_t(t ? t->Stamp() : 0));
}

void Put(std::vector<uint32_t>& out, const CameraParams& c) {
    const glm::mat4 view = c.ViewMatrix();
    Put(out, &view[0][0], 16);
    Put(out, &c.fovY, 1), Put(out, &c.nearPlane, 1), Put(out, &c.farPlane, 1);
    Put(out, c.clearColor);
    out.push_back(uint32_t(c.clearColour) | uint32_t(c.clearDepth) << 1);
    Put(out, &c.viewport[0], 4);
}

void Put(std::vector<uint32_t>& out, const DrawItem& item) {
    const StillKey k = StillKey::Of(item);
    Put(out, k.mesh), Put(out, k.texture), Put(out, k.mask), Put(out, uint64_t(k.subMesh));
    Put(out, &k.model[0][0], 16);
    Put(out, &k.color[0], 4);
    Put(out, &k.specular, 1);
    out.push_back(uint32_t(k.sortOrder));
    out.push_back(uint32_t(k.lit) | uint32_t(k.doubleSided) << 1 | uint32_t(item.material.transparent) << 2);
}

} // namespace

void Renderer::AppendNumbers(const FrameCall& call, std::vector<uint32_t>& out) {
    out.push_back(uint32_t(call.call.index()));
    if (const auto* w = std::get_if<FrameCall::World>(&call.call)) {
        Put(out, w->camera);
        for (const LightParams& l : w->lights) {
            out.push_back(uint32_t(l.kind));
            Put(out, l.color);
            Put(out, &l.intensity, 1), Put(out, &l.position[0], 3), Put(out, &l.direction[0], 3);
            Put(out, &l.range, 1), Put(out, &l.spotAngle, 1);
        }
        for (const DrawItem& item : w->items)
            Put(out, item);
    } else if (const auto* b = std::get_if<FrameCall::Billboards>(&call.call)) {
        Put(out, b->camera);
        Put(out, b->texture);
        out.push_back(uint32_t(b->blend));
        for (const Billboard& s : b->sprites) {
            Put(out, &s.position[0], 3), Put(out, &s.size[0], 2), Put(out, &s.rotation, 1);
            Put(out, s.color);
        }
    } else if (const auto* u = std::get_if<FrameCall::Ui>(&call.call)) {
        out.push_back(uint32_t(u->size.x)), out.push_back(uint32_t(u->size.y));
        for (const UiQuad& q : u->quads) {
            Put(out, &q.corners[0][0], 8), Put(out, &q.uvRect[0], 4);
            Put(out, q.texture);
            Put(out, q.color);
            out.push_back(uint32_t(q.clip.has_value()));
            if (q.clip) Put(out, &(*q.clip)[0], 4);
        }
    } else if (const auto* c = std::get_if<FrameCall::Clear>(&call.call)) {
        Put(out, c->color);
    }
}

void Renderer::Draw(const FrameCall& call) {
    if (const auto* w = std::get_if<FrameCall::World>(&call.call))
        DrawWorldNow(w->camera, w->lights, w->items);
    else if (const auto* b = std::get_if<FrameCall::Billboards>(&call.call))
        DrawBillboardsNow(b->camera, b->texture, b->sprites, b->blend);
    else if (const auto* u = std::get_if<FrameCall::Ui>(&call.call))
        DrawUiNow(u->size, u->quads);
    else if (const auto* c = std::get_if<FrameCall::Clear>(&call.call))
        ClearNow(c->color);
}

void Renderer::BeginFrame() {
    m_recording = true;
    m_calls.clear();
}

void Renderer::EndFrame() {
    m_recording = false;
    const std::vector<FrameCall> calls = std::move(m_calls);
    m_calls.clear();
    const auto* base = calls.empty() ? nullptr : std::get_if<FrameCall::World>(&calls.front().call);
    if (!base || !m_keepStill) {
        for (const FrameCall& c : calls)
            Draw(c);
        m_lastFrameValid = false;
        return;
    }
    const WorldFrame w = PrepareWorld(base->camera, base->lights, base->items);
    const StillItems::Plan plan = PlanStill(w);
    // Everything drawn over the still world but what moves in it: the same as last frame's means
    // the frame can change only where those items are and were.
    std::vector<uint32_t> overlay{uint32_t(m_target.x), uint32_t(m_target.y)};
    Put(overlay, m_ambient);
    for (size_t i : w.transparent)
        Put(overlay, base->items[i]);
    for (size_t k = 1; k < calls.size(); ++k)
        AppendNumbers(calls[k], overlay);
    std::vector<glm::ivec4> moving = MovingRects(w, plan);
    GLint target = 0;
    gl::GetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);

    const bool patch = plan.usePicture && !plan.redraw && m_lastFrameValid && m_lastFrame &&
                       m_lastFrame->Size() == m_target && overlay == m_lastOverlay;
    if (patch) {
        std::vector<glm::ivec4> rects = moving;
        rects.insert(rects.end(), m_lastMovingRects.begin(), m_lastMovingRects.end());
        if (!DrawPatches(w, plan, calls, moving, JoinRects(std::move(rects)), GLuint(target))) {
            // The driver refused the copy into the window: this frame and all later ones are
            // drawn whole, each call as it comes.
            SetKeepStill(false);
            ++m_pass;
            ApplyViewport(*w.camera);
            WorldState();
            ComposeWorld(w, {});
            for (size_t k = 1; k < calls.size(); ++k)
                Draw(calls[k]);
        }
    } else {
        ComposeWorld(w, plan);
        for (size_t k = 1; k < calls.size(); ++k)
            Draw(calls[k]);
        // Kept only while what is drawn over the still world stands still too: otherwise the next
        // frame is drawn whole again and the copy would be wasted.
        m_lastFrameValid = false;
        if (plan.usePicture && m_keepStill && overlay == m_lastOverlay) {
            if (m_lastFrame && m_lastFrame->Size() != m_target) m_lastFrame.reset();
            if (!m_lastFrame) m_lastFrame = KeptPicture::Create(m_target);
            if (m_lastFrame) {
                m_lastFrame->CopyFrom(GLuint(target), {0, 0, m_target.x, m_target.y});
                m_lastFrameValid = true;
            }
        }
    }
    m_lastOverlay = std::move(overlay);
    m_lastMovingRects = std::move(moving);
}

std::vector<glm::ivec4> Renderer::MovingRects(const WorldFrame& w, const StillItems::Plan& plan) const {
    std::vector<glm::ivec4> rects;
    if (!plan.usePicture) return rects;
    for (size_t k = 0; k < w.opaque.size(); ++k) {
        if (plan.kept[k]) continue;
        const DrawItem& it = (*w.items)[w.opaque[k]];
        const auto [lo, hi] = it.mesh->SubMeshBounds(it.subMesh);
        rects.push_back(ScreenRectOf(w.wv.viewProj * it.model, lo, hi, m_target));
    }
    return rects;
}

bool Renderer::DrawPatches(const WorldFrame& w, const StillItems::Plan& plan,
                           const std::vector<FrameCall>& calls, const std::vector<glm::ivec4>& movingRects,
                           const std::vector<glm::ivec4>& patches, unsigned target) {
    // The last frame is patched where it kept its picture, then shown whole: copies between two
    // pictures of one kind are plain ones, where copies into the window may convert every pixel.
    m_lastFrame->Bind();
    for (const glm::ivec4& r : patches) {
        m_patch = r;
        m_picture->CopyTo(m_lastFrame->Framebuffer(), r);
        // Each patch sets the camera's uniforms and state again: the calls over it change them.
        ++m_pass;
        ApplyViewport(*w.camera);
        WorldState();
        std::vector<size_t> moving;
        for (size_t k = 0, m = 0; k < w.opaque.size(); ++k)
            if (!plan.kept[k] && !IsEmpty(Intersection(movingRects[m++], r))) moving.push_back(w.opaque[k]);
        DrawList(w, moving, false);
        DrawList(w, w.transparent, true);
        EndWorld();
        for (size_t k = 1; k < calls.size(); ++k)
            Draw(calls[k]);
        m_patchedPixels += Area(r);
    }
    m_patch.reset();
    const bool shown = m_lastFrame->CopyTo(target, {0, 0, m_target.x, m_target.y}, false);
    ScissorOff();
    if (shown) ++m_patchedFrames;
    return shown;
}

} // namespace wag
