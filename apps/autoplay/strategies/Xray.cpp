// The X-ray scanner: once the see-through leg shows, find the live piece (the one whose red ring
// pulses), see which way its free end hangs off the line straight down the leg, and drag sideways
// to bring it back. If a drag made it worse, the next one goes the other way.
#include "apps/autoplay/Strategy.h"
#include "game/tools/xray/NanXuongController.h"

#include <algorithm>
#include <cmath>

namespace wag {

namespace {

class Xray final : public Strategy {
    // Within this much of the line the piece is about to snap: wait for it.
    static constexpr float IN_LINE_DEGREES = 4.0f;
    static constexpr float PIXELS_PER_DEGREE = 6.0f;
    static constexpr float MIN_DRAG = 40.0f, MAX_DRAG = 220.0f;

public:
    std::optional<Gesture> Next(const SceneView& view, SceneObject&, const Finger& finger) override {
        if (finger.down) return Gesture().Release();
        if (view.Find({}, NanXuongController::XRAY_TAG).empty()) return std::nullopt;
        const std::vector<SceneObject*> hints = view.Find("Hint");
        if (hints.empty() || !hints.front()->Parent()) return std::nullopt;
        SceneObject& piece = *hints.front()->Parent();
        SceneObject* end = piece.FindChild("End");
        if (!end) return std::nullopt;
        const auto pivot = view.Project(piece.GetTransform().Position());
        const auto tip = view.Project(end->GetTransform().Position());
        if (!pivot || !tip) return std::nullopt;
        // Screen y grows downwards: a piece in line hangs straight down from its break.
        const float off = std::atan2(tip->x - pivot->x, tip->y - pivot->y) * 57.2958f;
        if (std::abs(off) < IN_LINE_DEGREES) return std::nullopt;
        if (m_piece.Get() != &piece) {
            m_piece = &piece;
            m_flip = false;
        } else if (std::abs(off) > m_lastOff + 0.5f) {
            m_flip = !m_flip; // the last drag turned it away
        }
        m_lastOff = std::abs(off);
        float dx = -std::clamp(off * PIXELS_PER_DEGREE, -MAX_DRAG, MAX_DRAG);
        if (std::abs(dx) < MIN_DRAG) dx = dx < 0 ? -MIN_DRAG : MIN_DRAG;
        if (m_flip) dx = -dx;
        const glm::vec2 size = view.ScreenSize();
        const glm::vec2 from{size.x / 2 - dx / 2, size.y * 0.75f};
        return Gesture().Press(from).Glide(from + glm::vec2(dx, 0), 0.4).Hold(0.05).Release();
    }

private:
    Ref<SceneObject> m_piece;
    float m_lastOff = 0;
    bool m_flip = false;
};

} // namespace

std::unique_ptr<Strategy> MakeXray() {
    return std::make_unique<Xray>();
}

} // namespace wag
