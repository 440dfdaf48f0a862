// The soap: the foam waits hidden on the coat where the dog is dirty (the bubbles under the foam
// container, shown or not). Keep the finger down and rub the soap from spot to spot; each spot
// passed foams up. Once nothing is left to foam, let go and wait for the task.
#include "apps/autoplay/Strategy.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"

#include <limits>

namespace wag {

namespace {

class Soap final : public Strategy {
    static constexpr const char* BUBBLE_TAG = "Bubble";
    // The tool slides in and the camera settles first.
    static constexpr double SETTLE = 1.2;
    static constexpr double STROKE = 0.15;

public:
    std::optional<Gesture> Next(const SceneView& view, SceneObject& tool, const Finger& finger) override {
        if (m_start < 0) m_start = view.GameTime();
        if (view.GameTime() - m_start < SETTLE) return std::nullopt;
        const auto at = view.Project(tool.GetTransform().Position());
        if (!at) return std::nullopt;
        const glm::vec2 here(*at);
        std::optional<glm::vec2> best;
        float bestDistance = std::numeric_limits<float>::max();
        for (SceneObject* bubble : view.Find({}, BUBBLE_TAG)) {
            const auto* look = bubble->GetComponent<MeshRenderer>();
            if (!look || look->Enabled()) continue;
            // The soap reaches along the line of sight: over a spot on screen is over it.
            const auto goal = view.Project(bubble->GetTransform().Position());
            if (!goal || !view.Inside(glm::vec2(*goal))) continue;
            const float d = glm::distance(glm::vec2(*goal), here);
            if (d < bestDistance) {
                bestDistance = d;
                best = glm::vec2(*goal);
            }
        }
        if (!best) return finger.down ? std::optional(Gesture().Release()) : std::nullopt;
        // The drag keeps the finger's offset from the soap.
        if (!finger.down) return Gesture().Press(here).Glide(*best, STROKE);
        return Gesture().Glide(finger.at + (*best - here), STROKE);
    }

private:
    double m_start = -1;
};

} // namespace

std::unique_ptr<Strategy> MakeSoap() {
    return std::make_unique<Soap>();
}

} // namespace wag
