#pragma once
// What the bandage and the pad decal have in common, played as a person plays them: wait for the
// close-up to settle, drag the tool onto its target point until it snaps there, then stroke the
// screen one way, again and again, until the task is over.
#include "apps/autoplay/Strategy.h"

#include <string>

namespace wag {

class StickOnStrategy : public Strategy {
public:
    // The camera counts as settled once it has not moved for this long.
    static constexpr double REST_SECONDS = 0.3;
    // A tool this close to its target on screen has snapped onto it.
    static constexpr float ON_TARGET_PX = 3.0f;
    static constexpr double DRAG_SECONDS = 0.6;
    static constexpr double STROKE_SECONDS = 0.45;

    // `stroke` runs from `from` to `to`, as fractions of the screen.
    StickOnStrategy(std::string target, glm::vec2 from, glm::vec2 to)
        : m_target(std::move(target)), m_from(from), m_to(to) {}

    std::optional<Gesture> Next(const SceneView& view, SceneObject& tool, const Finger& finger) final;

private:
    bool Settled(const SceneView& view);

    std::string m_target;
    glm::vec2 m_from, m_to;
    glm::vec3 m_lastCamera{0};
    double m_stillSince = -1;
};

} // namespace wag
