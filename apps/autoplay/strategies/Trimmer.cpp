// The pattern trimmer: sweep it back and forth over the coat patch (the square the pulsing heart
// shows on), row under row, with the finger held down all the way: it trims only while touched, and
// only the heart. Again from the top until the task is done.
#include "apps/autoplay/Strategy.h"
#include "apps/autoplay/strategies/FurAim.h"
#include "engine/render/MeshRenderer.h"

namespace wag {

namespace {

class Trimmer final : public Strategy {
    static constexpr const char* PATCH = "Fur Patch";
    static constexpr int ROWS = 6;
    static constexpr double ROW_TIME = 0.4;

public:
    std::optional<Gesture> Next(const SceneView& view, SceneObject& tool, const Finger& finger) override {
        if (finger.down) return Gesture().Release();
        if (!m_settle.Still(tool)) return std::nullopt;
        const auto at = fur::ToolOnScreen(view, tool);
        if (!at) return std::nullopt;
        const auto patches = view.Find(PATCH);
        if (patches.empty()) return std::nullopt;
        SceneObject& patch = *patches.front();
        auto* shown = patch.GetComponent<MeshRenderer>();
        if (!shown) return std::nullopt;
        const Transform& t = patch.GetTransform();
        const glm::vec3 scale = t.LossyScale();
        const glm::vec3 right = t.Right() * (shown->m_Size.x * scale.x * 0.5f);
        const glm::vec3 up = t.Up() * (shown->m_Size.y * scale.y * 0.5f);
        Gesture g;
        g.Press(*at);
        for (int row = 0; row < ROWS; ++row) {
            const float v = 0.9f - 1.8f * float(row) / float(ROWS - 1);
            const float side = row % 2 == 0 ? 1.0f : -1.0f;
            const auto from = fur::AimFor(view, tool, t.Position() + up * v - right * (0.9f * side));
            const auto to = fur::AimFor(view, tool, t.Position() + up * v + right * (0.9f * side));
            if (!from || !to) return std::nullopt;
            g.Glide(*from, row == 0 ? 0.4 : 0.2).Glide(*to, ROW_TIME);
        }
        return g.Release();
    }

private:
    fur::Settle m_settle;
};

} // namespace

std::unique_ptr<Strategy> MakeTrimmer() {
    return std::make_unique<Trimmer>();
}

} // namespace wag
