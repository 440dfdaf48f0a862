// The tweezers: line the tip up with a worm's head or a foreign body, then pull to the left. A worm
// shows its stretching model while it is pulled; a foreign body rides in the tweezers until it is
// out of its hole.
#include "apps/autoplay/strategies/Grab.h"
#include "game/tools/worm/TweezerController.h"
#include "game/tools/worm/WormReplaceController.h"

namespace wag {

namespace {

class Tweezers final : public GrabStrategy {
    std::vector<Target> Targets(const SceneView& view, SceneObject& tool) const override {
        std::vector<Target> out;
        for (SceneObject* worm : view.Find({}, TweezerController::WORM_TAG))
            if (SceneObject* head = SceneView::FindBelow(*worm, {}, TweezerController::SPHERE_TAG))
                out.push_back({worm, head->GetTransform().Position()});
        for (SceneObject* solid : view.Find({}, TweezerController::SOLID_TAG))
            if (!Below(*solid, tool)) out.push_back({solid, solid->GetTransform().Position()});
        return out;
    }

    bool Holding(const SceneView& view, SceneObject& tool) const override {
        for (SceneObject* solid : view.Find({}, TweezerController::SOLID_TAG))
            if (Below(*solid, tool)) return true;
        // A worm being pulled shows as its stretching model.
        return !view.GetEngine().FindObjectsOfType<WormReplaceController>().empty();
    }

    // A worm comes out past 0.095 world units; a foreign body once it clears its hole.
    float PullDistance() const override { return 0.2f; }
};

} // namespace

std::unique_ptr<Strategy> MakeTweezers() {
    return std::make_unique<Tweezers>();
}

} // namespace wag
