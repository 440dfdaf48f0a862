// The perfume: wait for the close view to settle, then drag the bottle until a cloud that still
// puffs out smell lies under its nozzle, and keep it there until the cloud has thinned away. The
// spray goes straight down the bottle's length, along the view, so "under it" is the point in front
// of the cloud at the bottle's depth.
#include "apps/autoplay/Strategy.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "game/tools/care/Thoi.h"

#include <cmath>

namespace wag {

namespace {

class Perfume final : public Strategy {
    static constexpr float ON_TARGET_PX = 8.0f;
    // The camera's move to the clouds, before the spray can reach them.
    static constexpr double SETTLE = 1.3;

public:
    std::optional<Gesture> Next(const SceneView& view, SceneObject& tool, const Finger& finger) override {
        if (m_startedAt < 0) m_startedAt = view.GameTime();
        if (view.GameTime() < m_startedAt + SETTLE) return std::nullopt;
        const Camera* camera = Camera::Main();
        if (!camera) return std::nullopt;
        const Transform& bottle = tool.GetTransform();
        const auto at = view.Project(bottle.Position());
        if (!at) return std::nullopt;
        const glm::vec3 eye = camera->GetTransform().Position();
        const glm::vec3 forward = camera->GetTransform().Forward();
        const glm::vec3 up = bottle.Up();
        const float along = glm::dot(up, forward);
        if (std::abs(along) < 1e-3f) return std::nullopt;
        const float depth = glm::dot(bottle.Position() - eye, forward);
        for (SceneObject* cloud : view.Find({}, Thoi::TAG)) {
            // A cleared cloud puffs out nothing more.
            const auto* smoke = cloud->GetComponent<ParticleSystem>();
            if (!smoke || smoke->EmissionRate() <= 0) continue;
            const glm::vec3 c = cloud->GetTransform().Position();
            const auto goal = view.Project(c + up * ((depth - glm::dot(c - eye, forward)) / along));
            if (!goal || !view.Inside(glm::vec2(*goal))) continue;
            if (glm::distance(glm::vec2(*goal), glm::vec2(*at)) <= ON_TARGET_PX) return std::nullopt;
            Gesture g;
            if (!finger.down) g.Press(glm::vec2(*at));
            return g.Glide(glm::vec2(*goal), 0.4).Hold(0.1);
        }
        if (finger.down) return Gesture().Release();
        return std::nullopt;
    }

private:
    double m_startedAt = -1;
};

} // namespace

std::unique_ptr<Strategy> MakePerfume() {
    return std::make_unique<Perfume>();
}

} // namespace wag
