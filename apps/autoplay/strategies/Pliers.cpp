// The pliers: line the tip up with a tick, pull to the left until the tick comes out into the
// pliers, then tap it until it is squashed and carried off.
#include "apps/autoplay/strategies/Grab.h"
#include "game/tools/tick/VeChoController.h"

namespace wag {

namespace {

class Pliers final : public GrabStrategy {
    // The tick the pliers jumped onto lies this close to their tip.
    static constexpr float GRIP_NEAR = 0.15f;

    std::vector<Target> Targets(const SceneView& view, SceneObject& tool) const override {
        std::vector<Target> out;
        for (SceneObject* tick : view.Find({}, VeChoController::TAG))
            if (!Below(*tick, tool)) out.push_back({tick, tick->GetTransform().Position()});
        return out;
    }

    void Jumped(const SceneView& view, SceneObject& tool) override {
        const glm::vec3 tip = tool.GetTransform().Position();
        m_gripped.Reset();
        float nearest = GRIP_NEAR;
        for (SceneObject* tick : view.Find({}, VeChoController::TAG))
            if (const float d = glm::distance(tick->GetTransform().Position(), tip);
                d < nearest && !Below(*tick, tool))
                m_gripped = tick, nearest = d;
    }

    // Gripped and not out yet: once out, the tick lies in the pliers.
    bool Holding(const SceneView&, SceneObject& tool) const override {
        const SceneObject* tick = m_gripped.Get();
        return tick && tick->ActiveInHierarchy() && !Below(*tick, tool);
    }

    std::optional<Gesture> Extra(const SceneView& view, SceneObject& tool) override {
        for (SceneObject* tick : view.Find({}, VeChoController::TAG)) {
            if (!Below(*tick, tool)) continue;
            const auto at = view.Project(tick->GetTransform().Position());
            if (!at) continue;
            // It can be squashed once it has come all the way out; until then a tap does nothing.
            return Gesture().Tap(FreePoint(view, glm::vec2(*at))).Hold(0.35);
        }
        return std::nullopt;
    }

    // A tick comes out past 0.12 world units.
    float PullDistance() const override { return 0.25f; }

    Ref<SceneObject> m_gripped;
};

} // namespace

std::unique_ptr<Strategy> MakePliers() {
    return std::make_unique<Pliers>();
}

} // namespace wag
