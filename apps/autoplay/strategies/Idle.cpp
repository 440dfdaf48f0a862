// A strategy that never touches the screen, for tests of a level that cannot be finished.
#include "apps/autoplay/Strategy.h"

namespace wag {

namespace {
class Idle final : public Strategy {
public:
    std::optional<Gesture> Next(const SceneView&, SceneObject&, const Finger&) override {
        return std::nullopt;
    }
};
} // namespace

std::unique_ptr<Strategy> MakeIdle() {
    return std::make_unique<Idle>();
}

} // namespace wag
