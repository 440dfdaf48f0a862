// The comb: bring it just above a tuft of matted fur, then stroke it slowly down through the tuft,
// again and again until the tuft has combed out and gone. Only downward strokes comb.
#include "apps/autoplay/Strategy.h"
#include "apps/autoplay/strategies/FurAim.h"
#include "game/tools/fur/GrassFur.h"

namespace wag {

namespace {

class Comb final : public Strategy {
    static constexpr float ON_TARGET_PX = 6.0f;
    // A stroke runs this far down the screen, half above the tuft and half below.
    static constexpr float STROKE_PX = 80.0f;
    static constexpr double STROKE_TIME = Gesture::MAX_GLIDE;

public:
    std::optional<Gesture> Next(const SceneView& view, SceneObject& tool, const Finger& finger) override {
        if (finger.down) return Gesture().Release();
        if (!m_settle.Still(tool)) return std::nullopt;
        const auto at = fur::ToolOnScreen(view, tool);
        if (!at) return std::nullopt;
        for (SceneObject* tuft : view.Find({}, GrassFur::TAG)) {
            const auto goal = fur::AimFor(view, tool, tuft->GetTransform().Position());
            if (!goal) continue;
            const glm::vec2 top = *goal - glm::vec2(0, STROKE_PX / 2);
            if (glm::distance(top, *at) > ON_TARGET_PX)
                return Gesture().Press(*at).Glide(top, 0.4).Hold(0.05).Release();
            return Gesture().Press(*at).Glide(*goal + glm::vec2(0, STROKE_PX / 2), STROKE_TIME).Release();
        }
        return std::nullopt;
    }

private:
    fur::Settle m_settle;
};

} // namespace

std::unique_ptr<Strategy> MakeComb() {
    return std::make_unique<Comb>();
}

} // namespace wag
