// The claw covers: drag the cover in hand onto a claw that has none yet; it snaps on and the next
// one slides in.
#include "apps/autoplay/Strategy.h"
#include "engine/core/SceneObject.h"
#include "game/tools/skin/CasingScript.h"

namespace wag {

namespace {

class Covers final : public Strategy {
    // The close-up first; after a cover, the next one's slide in.
    static constexpr double SETTLE = 1.2;
    static constexpr double NEXT = 2.2;

public:
    std::optional<Gesture> Next(const SceneView& view, SceneObject& tool, const Finger& finger) override {
        if (finger.down) return Gesture().Release();
        if (m_readyAt < 0) m_readyAt = view.GameTime() + SETTLE;
        if (view.GameTime() < m_readyAt) return std::nullopt;
        // The cover in hand is the last one shown: they come in order.
        SceneObject* hand = nullptr;
        for (Transform* child : tool.GetTransform().Children())
            if (child->Object().ActiveInHierarchy()) hand = &child->Object();
        const std::vector<SceneObject*> bare = view.Find({}, CasingScript::CLAW_TAG);
        if (!hand || bare.empty()) return std::nullopt;
        const auto at = view.Project(hand->GetTransform().Position());
        const auto goal = view.Project(bare.front()->GetTransform().Position());
        if (!at || !goal) return std::nullopt;
        m_readyAt = view.GameTime() + NEXT;
        return Gesture().Press(glm::vec2(*at)).Glide(glm::vec2(*goal), 0.5).Hold(0.2).Release();
    }

private:
    double m_readyAt = -1;
};

} // namespace

std::unique_ptr<Strategy> MakeCovers() {
    return std::make_unique<Covers>();
}

} // namespace wag
