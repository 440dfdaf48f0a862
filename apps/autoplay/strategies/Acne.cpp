// The acne extractor: once it has come to rest, drag its loop onto a pimple's pore; once it has
// locked there (it sits over the pore, and a press squashes the pore), hold a finger down until the
// core has come out.
#include "apps/autoplay/Strategy.h"
#include "apps/autoplay/strategies/Resting.h"
#include "engine/core/SceneObject.h"
#include "game/tools/skin/AcneRemoverController.h"

#include <cmath>

namespace wag {

namespace {

class Acne final : public Strategy {
    // Locked: the extractor rests over the pore, this close on screen.
    static constexpr float LOCKED_PX = 24.0f;
    static constexpr double SQUEEZE = 1.4;

public:
    std::optional<Gesture> Next(const SceneView& view, SceneObject& tool, const Finger& finger) override {
        if (finger.down) return Gesture().Release();
        const auto at = view.Project(tool.GetTransform().Position());
        if (!at || !m_resting.Check(view, glm::vec2(*at))) return std::nullopt; // it flies in first
        const std::vector<SceneObject*> pores = view.Find({}, AcneRemoverController::HOLE_TAG);
        if (pores.empty()) return std::nullopt;
        const SceneObject& hole = *pores.front();
        const auto goal = view.Project(hole.GetTransform().Position());
        if (!goal) return std::nullopt;
        const glm::vec2 me(*at), pore(*goal);
        // A squeeze that left the pore as it was found no lock: come at it again from the side.
        const bool untouched = std::abs(hole.GetTransform().LocalScale().y - 1.0f) < 1e-4f;
        if (m_squeezed && untouched) {
            m_squeezed = false;
            return Gesture()
                .Press(me)
                .Glide(pore + glm::vec2(70, 40), 0.4)
                .Glide(pore, 0.4)
                .Hold(0.2)
                .Release();
        }
        if (glm::distance(me, pore) > LOCKED_PX)
            return Gesture().Press(me).Glide(pore, 0.5).Hold(0.2).Release();
        // Anywhere on the screen squeezes; just below the extractor, away from the interface.
        m_squeezed = true;
        return Gesture().Press(me + glm::vec2(0, 80)).Hold(SQUEEZE).Release();
    }

private:
    Resting m_resting;
    bool m_squeezed = false;
};

} // namespace

std::unique_ptr<Strategy> MakeAcne() {
    return std::make_unique<Acne>();
}

} // namespace wag
