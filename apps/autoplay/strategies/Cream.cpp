// The healing cream: wait for the tube to squeeze and the hand to come in and stop, then rub the
// hand over the pad in rows until the cream soaks in. The hand paints along the view through its
// fingertips, so each point of the pad is reached from the point in front of it at the hand's depth.
#include "apps/autoplay/Strategy.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/tools/care/CreamControler.h"

#include <algorithm>
#include <limits>

namespace wag {

namespace {

class Cream final : public Strategy {
    // The hand has come to rest once it stays this still for SETTLE seconds.
    static constexpr float STILL_PX = 0.5f;
    static constexpr double SETTLE = 0.3;
    static constexpr int ROWS = 5;
    static constexpr float INSET = 0.15f; // of the pad's width and height, kept off its rim

public:
    std::optional<Gesture> Next(const SceneView& view, SceneObject& tool, const Finger& finger) override {
        if (finger.down) return Gesture().Release();
        SceneObject* hand = SceneView::FindBelow(tool, "Hand");
        if (!hand) return std::nullopt;
        const auto at = view.Project(hand->GetTransform().Position());
        if (!at) return std::nullopt;
        if (!m_last || glm::distance(glm::vec2(*at), *m_last) > STILL_PX) {
            m_last = glm::vec2(*at);
            m_stillSince = view.GameTime();
            return std::nullopt;
        }
        if (view.GameTime() < m_stillSince + SETTLE) return std::nullopt;
        const auto box = PadBox(view, hand->GetTransform().Position());
        if (!box) return std::nullopt;
        const auto [lo, hi] = *box;
        const glm::vec2 size = hi - lo;
        Gesture g;
        g.Press(glm::vec2(*at));
        for (int row = 0; row < ROWS; ++row) {
            const float y = lo.y + size.y * (INSET + (1 - 2 * INSET) * float(row) / float(ROWS - 1));
            const float from = row % 2 ? hi.x - size.x * INSET : lo.x + size.x * INSET;
            const float to = row % 2 ? lo.x + size.x * INSET : hi.x - size.x * INSET;
            g.Glide({from, y}, 0.2).Glide({to, y}, 0.3);
        }
        return g.Release();
    }

private:
    // The screen box of the places the hand must go to cover the pads' faces towards the camera.
    std::optional<std::pair<glm::vec2, glm::vec2>> PadBox(const SceneView& view, glm::vec3 hand) const {
        const Camera* camera = Camera::Main();
        if (!camera) return std::nullopt;
        const glm::vec3 eye = camera->GetTransform().Position();
        const glm::vec3 forward = camera->GetTransform().Forward();
        const float depth = glm::dot(hand - eye, forward);
        glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
        bool any = false;
        for (SceneObject* pad : view.Find({}, CreamControler::PAD_TAG)) {
            auto* look = pad->GetComponent<MeshRenderer>();
            const MeshData* mesh = look ? look->Mesh() : nullptr;
            if (!mesh) continue;
            const glm::mat4 model = pad->GetTransform().LocalToWorld();
            for (size_t i = 0; i < mesh->positions.size(); ++i) {
                const glm::vec3 n = glm::normalize(glm::vec3(model * glm::vec4(mesh->normals[i], 0)));
                if (glm::dot(n, -forward) < 0.5f) continue;
                const glm::vec3 p = glm::vec3(model * glm::vec4(mesh->positions[i], 1));
                const auto s = view.Project(p - forward * (glm::dot(p - eye, forward) - depth));
                if (!s) continue;
                lo = glm::min(lo, glm::vec2(*s));
                hi = glm::max(hi, glm::vec2(*s));
                any = true;
            }
        }
        if (!any) return std::nullopt;
        return std::pair{lo, hi};
    }

    std::optional<glm::vec2> m_last;
    double m_stillSince = 0;
};

} // namespace

std::unique_ptr<Strategy> MakeCream() {
    return std::make_unique<Cream>();
}

} // namespace wag
