// The floss: drag it onto a morsel between the teeth; once it has snapped into the gap, stroke to
// the left until the morsel pops out (a stroke runs the flossing only while the finger moves left),
// then on to the next one.
#include "apps/autoplay/Strategy.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/tools/floss/Meat.h"

#include <algorithm>

namespace wag {

namespace {

class Floss final : public Strategy {
    static constexpr float STROKE_PX = 240.0f;
    static constexpr double STROKE_TIME = 0.5;
    static constexpr float EDGE_PX = 20.0f;
    // The floss slides in and the camera comes to the mouth first.
    static constexpr double COME_IN = 1.2;

public:
    std::optional<Gesture> Next(const SceneView& view, SceneObject& tool, const Finger& finger) override {
        if (finger.down) return Gesture().Release();
        if (m_readyAt < 0) m_readyAt = view.GameTime() + COME_IN;
        if (view.GameTime() < m_readyAt) return std::nullopt;
        const auto at = view.Project(tool.GetTransform().Position());
        if (!at) return std::nullopt;
        const glm::vec2 floss(*at);
        // A morsel the floss has taken stays in its gap (untagged, not yet falling) until it pops.
        for (Meat* meat : view.GetEngine().FindObjectsOfType<Meat>()) {
            const SceneObject& morsel = meat->Object();
            const auto* body = morsel.GetComponentInChildren<Rigidbody>();
            if (morsel.CompareTag(Meat::TAG) || !body || !body->m_IsKinematic) continue;
            const float width = view.ScreenSize().x;
            const glm::vec2 from{std::min(floss.x + STROKE_PX / 2, width - EDGE_PX), floss.y};
            const glm::vec2 to{std::max(from.x - STROKE_PX, EDGE_PX), floss.y};
            return Gesture().Press(from).Glide(to, STROKE_TIME).Release();
        }
        for (SceneObject* morsel : view.Find({}, Meat::TAG)) {
            const auto goal = view.Project(morsel->GetTransform().Position());
            if (!goal || !view.Inside(glm::vec2(*goal))) continue;
            // The hold covers the snap into the gap.
            return Gesture().Press(floss).Glide(glm::vec2(*goal), 0.4).Hold(0.2).Release();
        }
        return std::nullopt;
    }

private:
    double m_readyAt = -1;
};

} // namespace

std::unique_ptr<Strategy> MakeFloss() {
    return std::make_unique<Floss>();
}

} // namespace wag
