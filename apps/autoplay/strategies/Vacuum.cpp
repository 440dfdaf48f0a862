// The vacuum cleaner: keep the finger down and follow the nearest flea until it is sucked in,
// then the next. The suction reaches straight down the nozzle, along the view, so the nozzle goes
// to the point in front of the flea at the vacuum's depth.
#include "apps/autoplay/Strategy.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/tools/pests/FleaController.h"

#include <cmath>
#include <limits>

namespace wag {

namespace {

class Vacuum final : public Strategy {
    static constexpr float ON_TARGET_PX = 6.0f;
    // It slides in first; a drag that caught it on the way would keep the wrong depth.
    static constexpr float STILL_PX = 0.5f;
    static constexpr double SETTLE = 0.3;

public:
    std::optional<Gesture> Next(const SceneView& view, SceneObject& tool, const Finger& finger) override {
        const Camera* camera = Camera::Main();
        if (!camera) return std::nullopt;
        const Transform& nozzle = tool.GetTransform();
        const auto at = view.Project(nozzle.Position());
        if (!at) return std::nullopt;
        if (!m_settled) {
            if (!m_last || glm::distance(glm::vec2(*at), *m_last) > STILL_PX) {
                m_last = glm::vec2(*at);
                m_stillSince = view.GameTime();
                return std::nullopt;
            }
            if (view.GameTime() < m_stillSince + SETTLE) return std::nullopt;
            m_settled = true;
        }
        const glm::vec3 eye = camera->GetTransform().Position();
        const glm::vec3 forward = camera->GetTransform().Forward();
        const glm::vec3 up = nozzle.Up();
        const float along = glm::dot(up, forward);
        if (std::abs(along) < 1e-3f) return std::nullopt;
        const float depth = glm::dot(nozzle.Position() - eye, forward);
        std::optional<glm::vec2> best;
        float bestPx = std::numeric_limits<float>::max();
        for (SceneObject* flea : view.Find({}, FleaController::TAG)) {
            const glm::vec3 p = flea->GetTransform().Position();
            // One flying into the nozzle already is near it on screen and needs nothing more.
            if (glm::distance(p, nozzle.Position()) < 0.3f) continue;
            const auto goal = view.Project(p + up * ((depth - glm::dot(p - eye, forward)) / along));
            if (!goal || !view.Inside(glm::vec2(*goal))) continue;
            const float px = glm::distance(glm::vec2(*goal), glm::vec2(*at));
            if (px < bestPx) {
                bestPx = px;
                best = glm::vec2(*goal);
            }
        }
        if (!best) return finger.down ? std::optional(Gesture().Release()) : std::nullopt;
        if (bestPx <= ON_TARGET_PX) return finger.down ? std::optional(Gesture().Hold(0.05)) : std::nullopt;
        Gesture g;
        if (!finger.down) g.Press(glm::vec2(*at));
        return g.Glide(*best, 0.25);
    }

private:
    bool m_settled = false;
    std::optional<glm::vec2> m_last;
    double m_stillSince = 0;
};

} // namespace

std::unique_ptr<Strategy> MakeVacuum() {
    return std::make_unique<Vacuum>();
}

} // namespace wag
