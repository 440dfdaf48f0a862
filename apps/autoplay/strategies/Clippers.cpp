// The nail clippers: drag them until their hole covers a claw's ring, slowly enough that letting
// go is no squeeze, then tap. The ring shrinks away once the claw is cut; the next one follows.
#include "apps/autoplay/Strategy.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/tools/nails/BladeScript.h"
#include "game/tools/nails/NailRingScript.h"

namespace wag {

namespace {

class Clippers final : public Strategy {
    static constexpr float ON_TARGET_PX = 4.0f;
    // The cut, and the ring going green and away, before the next look.
    static constexpr double AFTER_CUT = 1.3;

public:
    std::optional<Gesture> Next(const SceneView& view, SceneObject& tool, const Finger& finger) override {
        if (finger.down) return Gesture().Release();
        if (view.GameTime() < m_readyAt) return std::nullopt;
        const auto at = view.Project(tool.GetTransform().Position());
        if (!at) return std::nullopt;
        for (SceneObject* ring : view.Find({}, NailRingScript::TAG)) {
            // A ring shows once the clippers are ready, and only round a claw still to cut.
            const auto* shown = ring->GetComponent<MeshRenderer>();
            const SceneObject* claw = ring->Parent();
            if (!shown || !shown->Enabled() || !claw || !claw->CompareTag(BladeScript::CLAW_TAG)) continue;
            const auto goal = view.Project(ring->GetTransform().Position());
            if (!goal || !view.Inside(glm::vec2(*goal))) continue;
            if (glm::distance(glm::vec2(*goal), glm::vec2(*at)) > ON_TARGET_PX)
                return Gesture().Press(glm::vec2(*at)).Glide(glm::vec2(*goal), 0.4).Hold(0.1).Release();
            m_readyAt = view.GameTime() + AFTER_CUT;
            return Gesture().Tap(glm::vec2(*at));
        }
        return std::nullopt;
    }

private:
    double m_readyAt = 0;
};

} // namespace

std::unique_ptr<Strategy> MakeClippers() {
    return std::make_unique<Clippers>();
}

} // namespace wag
