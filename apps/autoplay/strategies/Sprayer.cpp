// The sprayer: first sweep the spray down the muddy leg and back up, then aim it at each foam
// bubble that shows and at each bit of dirt (swatted insects) until it is washed off. A washed
// bit falls away; it is not aimed at again.
#include "apps/autoplay/Strategy.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <vector>

namespace wag {

namespace {

class Sprayer final : public Strategy {
    static constexpr const char* BUBBLE_TAG = "Bubble";
    static constexpr const char* DIRT_TAG = "Dirt";
    static constexpr const char* DIRTY_LEG = "Chan_2_5_P3d";
    static constexpr float LEG_REACH = 0.2f; // half the leg's length, along its axis
    static constexpr double SETTLE = 1.2;
    static constexpr double STROKE = 0.25;
    static constexpr double SWEEP = 1.2;

public:
    std::optional<Gesture> Next(const SceneView& view, SceneObject& tool, const Finger& finger) override {
        if (m_start < 0) m_start = view.GameTime();
        if (view.GameTime() - m_start < SETTLE) return std::nullopt;
        const Transform& t = tool.GetTransform();
        const auto at = view.Project(t.Position());
        if (!at) return std::nullopt;
        const glm::vec2 here(*at);
        auto goalFor = [&](glm::vec3 world) -> std::optional<glm::vec2> {
            // The spray runs along the line of sight: over a spot on screen is over it.
            const auto goal = view.Project(world);
            if (!goal || !view.Inside(glm::vec2(*goal))) return std::nullopt;
            return glm::vec2(*goal);
        };
        // The drag keeps the finger's offset from the sprayer.
        const glm::vec2 base = finger.down ? finger.at : here;
        auto fingerFor = [&](glm::vec2 goal) { return base + (goal - here); };
        auto move = [&](glm::vec2 to, double seconds) {
            Gesture g;
            if (!finger.down) g.Press(here);
            return g.Glide(fingerFor(to), seconds);
        };

        if (!m_swept) {
            m_swept = true;
            if (SceneObject* leg = view.Find(DIRTY_LEG).empty() ? nullptr : view.Find(DIRTY_LEG).front()) {
                const Transform& l = leg->GetTransform();
                const auto top = goalFor(l.Position() + l.Up() * LEG_REACH);
                const auto bottom = goalFor(l.Position() - l.Up() * LEG_REACH);
                if (top && bottom) {
                    Gesture g = move(*top, STROKE);
                    return g.Glide(fingerFor(*bottom), SWEEP).Glide(fingerFor(*top), SWEEP);
                }
            }
        }
        std::vector<SceneObject*> targets;
        for (SceneObject* bubble : view.Find({}, BUBBLE_TAG))
            if (const auto* look = bubble->GetComponent<MeshRenderer>(); look && look->Enabled())
                targets.push_back(bubble);
        for (SceneObject* dirt : view.Find({}, DIRT_TAG))
            targets.push_back(dirt);
        for (SceneObject* target : targets) {
            if (std::any_of(m_aimed.begin(), m_aimed.end(),
                            [&](const Ref<SceneObject>& r) { return r.Get() == target; }))
                continue;
            m_aimed.emplace_back(target);
            if (const auto goal = goalFor(target->GetTransform().Position())) return move(*goal, STROKE);
        }
        return finger.down ? std::optional(Gesture().Release()) : std::nullopt;
    }

private:
    double m_start = -1;
    bool m_swept = false;
    std::vector<Ref<SceneObject>> m_aimed;
};

} // namespace

std::unique_ptr<Strategy> MakeSprayer() {
    return std::make_unique<Sprayer>();
}

} // namespace wag
