#include "apps/autoplay/strategies/Grab.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

namespace wag {

namespace {

// A glide as long as a person takes over that many pixels.
double GlideTime(float px) {
    return std::clamp(double(px) / 900.0, Gesture::MIN_GLIDE, Gesture::MAX_GLIDE);
}

std::optional<glm::vec2> ScreenOf(const SceneView& view, glm::vec3 world) {
    if (auto p = view.Project(world)) return glm::vec2(*p);
    return std::nullopt;
}

} // namespace

bool GrabStrategy::Below(const SceneObject& object, const SceneObject& root) {
    for (const SceneObject* o = &object; o; o = o->Parent())
        if (o == &root) return true;
    return false;
}

glm::vec2 GrabStrategy::FreePoint(const SceneView& view, glm::vec2 wanted) {
    const glm::vec2 size = view.ScreenSize();
    glm::vec2 p = glm::clamp(wanted, glm::vec2(MARGIN_PX), size - glm::vec2(MARGIN_PX));
    if (!view.UiAt(p)) return p;
    // Off the buttons and bars: the nearest free point towards the middle of the screen.
    const glm::vec2 middle = size * 0.5f;
    for (int k = 1; k <= 10; ++k) {
        const glm::vec2 q = p + (middle - p) * (float(k) / 10.0f);
        if (!view.UiAt(q)) return q;
    }
    return middle;
}

void GrabStrategy::TrackRest(const SceneView& view, SceneObject& tool) {
    std::vector<glm::vec3> pose{tool.GetTransform().Position()};
    for (Transform* child : tool.GetTransform().Children())
        pose.push_back(child->Position());
    if (const Camera* camera = Camera::MainOf(view.GetEngine())) {
        pose.push_back(camera->GetTransform().Position());
        pose.push_back(camera->GetTransform().Forward());
    }
    bool moved = pose.size() != m_lastPose.size();
    for (size_t i = 0; !moved && i < pose.size(); ++i)
        moved = glm::distance(pose[i], m_lastPose[i]) > 1e-4f;
    if (moved) m_movedAt = view.RealTime();
    m_lastPose = std::move(pose);
}

void GrabStrategy::GiveUpTarget(const SceneView& view) {
    if (m_target) m_givenUp.emplace_back(m_target, view.RealTime());
    m_target.Reset();
    m_phase = Phase::Settle;
}

std::optional<Gesture> GrabStrategy::Next(const SceneView& view, SceneObject& tool, const Finger& finger) {
    TrackRest(view, tool);
    switch (m_phase) {
    case Phase::Settle:
        return Settle(view, tool, finger);
    case Phase::Aim:
        return Aim(view, tool, finger);
    case Phase::Pull:
        return Pull(view, tool, finger);
    }
    return std::nullopt;
}

std::optional<Gesture> GrabStrategy::Settle(const SceneView& view, SceneObject& tool, const Finger& finger) {
    if (finger.down) return Gesture().Release();
    if (!AtRest(view)) return std::nullopt;
    if (auto extra = Extra(view, tool)) return extra;
    if (Holding(view, tool)) {
        m_jumpedFrom.Reset();
        m_pullFromX = tool.GetTransform().Position().x;
        m_phase = Phase::Pull;
        return Pull(view, tool, finger);
    }
    // The tool stopped short of its target but grips nothing: held back at the edge of its reach.
    if (m_jumpedFrom) {
        m_target = m_jumpedFrom;
        m_jumpedFrom.Reset();
        GiveUpTarget(view);
    }
    const auto toolAt = ScreenOf(view, tool.GetTransform().Position());
    if (!toolAt) return std::nullopt;
    // The target nearest the tool on screen, leaving alone for a while those that would not grip.
    const double now = view.RealTime();
    std::erase_if(m_givenUp, [&](const auto& g) { return !g.first || now - g.second > FORGIVE_SECONDS; });
    const Target* best = nullptr;
    float bestDistance = 0;
    const std::vector<Target> targets = Targets(view, tool);
    for (const Target& t : targets) {
        if (std::any_of(m_givenUp.begin(), m_givenUp.end(),
                        [&](const auto& g) { return g.first == t.object; }))
            continue;
        const auto at = ScreenOf(view, t.aimAt);
        if (!at || !view.Inside(*at, MARGIN_PX)) continue;
        const float d = glm::distance(*at, *toolAt);
        if (!best || d < bestDistance) best = &t, bestDistance = d;
    }
    if (!best) return std::nullopt;
    m_target = best->object;
    m_offset.reset();
    m_aimLegs = 0;
    m_alignedSince = -1;
    m_phase = Phase::Aim;
    // The tool keeps its offset from the finger, so the finger goes down where the whole way to the
    // target stays on screen: on the tool when it can.
    const glm::vec2 way = *ScreenOf(view, best->aimAt) - *toolAt;
    const glm::vec2 size = view.ScreenSize();
    glm::vec2 press = glm::clamp(*toolAt, glm::vec2(MARGIN_PX) - glm::min(way, glm::vec2(0)),
                                 size - glm::vec2(MARGIN_PX) - glm::max(way, glm::vec2(0)));
    return Gesture().Press(FreePoint(view, press)).Hold(0.1);
}

std::optional<Gesture> GrabStrategy::Aim(const SceneView& view, SceneObject& tool, const Finger& finger) {
    const auto toolAt = ScreenOf(view, tool.GetTransform().Position());
    if (toolAt && finger.down && !m_offset) m_offset = *toolAt - finger.at;
    const bool left = toolAt && m_offset && glm::distance(*toolAt, finger.at + *m_offset) > LEFT_FINGER_PX;
    if (Holding(view, tool) || left) {
        // Gripped (or held back): a moment for the grip to close, then the finger comes up before
        // the pull. What it was shows once the tool is at rest.
        if (left) Jumped(view, tool);
        m_jumpedFrom = m_target;
        m_target.Reset();
        m_phase = Phase::Settle;
        return Gesture().Hold(0.4).Release();
    }
    const SceneObject* target = m_target.Get();
    const std::vector<Target> targets = Targets(view, tool);
    const auto t =
        std::find_if(targets.begin(), targets.end(), [&](const Target& c) { return c.object == target; });
    const auto at = t != targets.end() ? ScreenOf(view, t->aimAt) : std::nullopt;
    if (!finger.down || !toolAt || !at) {
        // Lifted, or the target went: look again from the start.
        m_phase = Phase::Settle;
        return finger.down ? std::optional(Gesture().Release()) : std::nullopt;
    }
    const glm::vec2 error = *at - *toolAt;
    const double now = view.RealTime();
    if (glm::length(error) <= ALIGNED_PX) {
        if (m_alignedSince < 0) m_alignedSince = now;
        if (now - m_alignedSince <= NO_GRIP_SECONDS) return Gesture().Hold(0.05);
        GiveUpTarget(view);
        return Gesture().Release();
    }
    m_alignedSince = -1;
    // A tool held back at the edge of its reach does not follow the finger: try another target.
    if (++m_aimLegs > MAX_AIM_LEGS) {
        GiveUpTarget(view);
        return Gesture().Release();
    }
    const glm::vec2 to = finger.at + error;
    if (!view.Inside(to, MARGIN_PX / 2)) {
        // The finger would leave the screen: lift it and take the tool again from a better place.
        m_phase = Phase::Settle;
        return Gesture().Release();
    }
    return Gesture().Glide(to, GlideTime(glm::length(error)));
}

std::optional<Gesture> GrabStrategy::Pull(const SceneView& view, SceneObject& tool, const Finger& finger) {
    if (finger.down) return Gesture().Release();
    const glm::vec3 p = tool.GetTransform().Position();
    const float moved = m_pullFromX - p.x;
    if (!Holding(view, tool) || moved >= PullDistance()) {
        // Out, or far enough: what comes next (the carry-off, or a longer pull) shows once at rest.
        m_phase = Phase::Settle;
        return std::nullopt;
    }
    // A stroke to the left on screen, as far as the world's left is there, and a little more.
    constexpr float STEP = 0.1f;
    const auto a = ScreenOf(view, p), b = ScreenOf(view, p - glm::vec3(STEP, 0, 0));
    if (!a || !b || glm::distance(*a, *b) < 1) return std::nullopt;
    const glm::vec2 left = glm::normalize(*b - *a);
    const float length =
        std::clamp(glm::distance(*a, *b) * (PullDistance() - moved + 0.03f) / STEP, 40.0f, 300.0f);
    const glm::vec2 size = view.ScreenSize();
    const glm::vec2 way = left * length;
    const glm::vec2 start =
        FreePoint(view, glm::clamp(*a, glm::vec2(MARGIN_PX) - glm::min(way, glm::vec2(0)),
                                   size - glm::vec2(MARGIN_PX) - glm::max(way, glm::vec2(0))));
    return Gesture().Press(start).Hold(0.1).Glide(start + way, GlideTime(length)).Hold(0.1).Release();
}

} // namespace wag
