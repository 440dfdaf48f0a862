// The callus remover: press on the remover and scrub it back and forth across the hard patch on
// the pad, row after row, until the patch is gone.
#include "apps/autoplay/Strategy.h"
#include "apps/autoplay/strategies/Resting.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/tools/skin/CallusRemoverController.h"

namespace wag {

namespace {

class Callus final : public Strategy {
    static constexpr int ROWS = 5;
    static constexpr double ROW_SECONDS = 0.45;
    // Rows run over the patch from edge to edge, a little beyond (the plane spans half its size
    // either way).
    static constexpr float REACH = 0.55f;

public:
    std::optional<Gesture> Next(const SceneView& view, SceneObject& tool, const Finger& finger) override {
        if (finger.down) return Gesture().Release();
        const std::vector<SceneObject*> patches = view.Find({}, CallusRemoverController::CALLUS_TAG);
        if (patches.empty()) return std::nullopt;
        const SceneObject& patch = *patches.front();
        const auto* shape = patch.GetComponent<MeshRenderer>();
        const auto at = view.Project(tool.GetTransform().Position());
        if (!shape || !at || !m_resting.Check(view, glm::vec2(*at))) return std::nullopt; // it flies in first
        // The patch is a plane: its corners where the player sees them.
        const Transform& t = patch.GetTransform();
        const auto corner = [&](float u, float v) {
            return view.Project(t.TransformPoint({u * shape->m_Size.x, 0, v * shape->m_Size.z}));
        };
        // Pressed on the remover itself, the finger carries it with no offset.
        Gesture g;
        g.Press(glm::vec2(*at));
        for (int row = 0; row < ROWS; ++row) {
            const float v = REACH * (2.0f * float(row) / float(ROWS - 1) - 1.0f);
            const auto a = corner(-REACH, v), b = corner(REACH, v);
            if (!a || !b) return std::nullopt;
            const bool forth = (row + m_passes) % 2 == 0;
            g.Glide(glm::vec2(forth ? *a : *b), 0.25);
            g.Glide(glm::vec2(forth ? *b : *a), ROW_SECONDS);
        }
        ++m_passes;
        return g.Release();
    }

private:
    Resting m_resting;
    int m_passes = 0;
};

} // namespace

std::unique_ptr<Strategy> MakeCallus() {
    return std::make_unique<Callus>();
}

} // namespace wag
