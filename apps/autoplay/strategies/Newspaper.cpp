// The newspaper: wait for an insect to land (it stops and sits on the dog), drag the paper until the
// insect is right under it, then give it a quick tap to swat. The paper swats straight down its own
// length, along the view, so "under it" is the point in front of the insect at the paper's depth.
#include "apps/autoplay/Strategy.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/tools/pests/FliesScript.h"

#include <cmath>

namespace wag {

namespace {

class Newspaper final : public Strategy {
    static constexpr float ON_TARGET_PX = 6.0f;
    // After a swat, the insect's squash shows before the next look.
    static constexpr double AFTER_SWAT = 0.5;

public:
    std::optional<Gesture> Next(const SceneView& view, SceneObject& tool, const Finger& finger) override {
        if (finger.down) return Gesture().Release();
        if (view.GameTime() < m_readyAt) return std::nullopt;
        const Camera* camera = Camera::Main();
        if (!camera) return std::nullopt;
        const Transform& paper = tool.GetTransform();
        const auto at = view.Project(paper.Position());
        if (!at) return std::nullopt;
        const glm::vec3 eye = camera->GetTransform().Position();
        const glm::vec3 forward = camera->GetTransform().Forward();
        const glm::vec3 up = paper.Up();
        const float paperDepth = glm::dot(paper.Position() - eye, forward);
        for (SceneObject* bug : view.Find({}, FliesScript::LANDED_TAG)) {
            const glm::vec3 insect = bug->GetTransform().Position();
            const float along = glm::dot(up, forward);
            if (std::abs(along) < 1e-3f) continue;
            const glm::vec3 over = insect + up * ((paperDepth - glm::dot(insect - eye, forward)) / along);
            const auto goal = view.Project(over);
            if (!goal || !view.Inside(glm::vec2(*goal))) continue;
            if (glm::distance(glm::vec2(*goal), glm::vec2(*at)) > ON_TARGET_PX)
                return Gesture().Press(glm::vec2(*at)).Glide(glm::vec2(*goal), 0.4).Hold(0.05).Release();
            m_readyAt = view.GameTime() + AFTER_SWAT;
            // Anywhere will do: the paper stays where it is for a tap.
            return Gesture().Tap(glm::vec2(*at));
        }
        return std::nullopt;
    }

private:
    double m_readyAt = 0;
};

} // namespace

std::unique_ptr<Strategy> MakeNewspaper() {
    return std::make_unique<Newspaper>();
}

} // namespace wag
