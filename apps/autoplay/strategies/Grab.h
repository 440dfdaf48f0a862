#pragma once
// What the tweezers and the pliers have in common, played as a person plays them: drag the tool
// until its tip lines up with a target on screen (the tool then jumps to it and grips it), lift the
// finger, stroke to the left until what it holds comes out, and wait until the tool has come back
// to rest before the next one.
#include "apps/autoplay/Strategy.h"

#include <utility>
#include <vector>

namespace wag {

class GrabStrategy : public Strategy {
public:
    // The tool and the camera count as at rest once they have not moved for this long.
    static constexpr double REST_SECONDS = 0.3;
    // A tip this close to its target on screen lines up with it (the game's aim is wider).
    static constexpr float ALIGNED_PX = 2.5f;
    // A target that was lined up this long without a grip is left alone for FORGIVE_SECONDS.
    static constexpr double NO_GRIP_SECONDS = 0.8;
    static constexpr double FORGIVE_SECONDS = 3;
    static constexpr int MAX_AIM_LEGS = 12;
    // A tool this far from where the finger drags it has stopped following: it jumped to a grip.
    static constexpr float LEFT_FINGER_PX = 12;
    static constexpr float MARGIN_PX = 30;

    std::optional<Gesture> Next(const SceneView& view, SceneObject& tool, const Finger& finger) final;

protected:
    struct Target {
        SceneObject* object;
        glm::vec3 aimAt; // the world point the tip must line up with
    };
    // What the tool could grip now.
    virtual std::vector<Target> Targets(const SceneView& view, SceneObject& tool) const = 0;
    // Whether the tool grips something that still has to be pulled out.
    virtual bool Holding(const SceneView& view, SceneObject& tool) const = 0;
    // The tool stopped following the finger while it was lined up with targets: it jumped to one.
    virtual void Jumped(const SceneView&, SceneObject&) {}
    // A gesture the tool needs besides aiming and pulling (the pliers' squashing tap), or none.
    virtual std::optional<Gesture> Extra(const SceneView&, SceneObject&) { return std::nullopt; }
    // How far left, in world units, one pull goes: past what the tool needs, with room to spare.
    virtual float PullDistance() const = 0;

    // Whether `object` is `root` or below it.
    static bool Below(const SceneObject& object, const SceneObject& root);
    // A point a finger can press on: `wanted` pulled inside the screen and off the interface.
    static glm::vec2 FreePoint(const SceneView& view, glm::vec2 wanted);

private:
    enum class Phase { Settle, Aim, Pull };
    std::optional<Gesture> Settle(const SceneView& view, SceneObject& tool, const Finger& finger);
    std::optional<Gesture> Aim(const SceneView& view, SceneObject& tool, const Finger& finger);
    std::optional<Gesture> Pull(const SceneView& view, SceneObject& tool, const Finger& finger);
    // Notes whether the tool or the camera moved since the last look.
    void TrackRest(const SceneView& view, SceneObject& tool);
    bool AtRest(const SceneView& view) const { return view.RealTime() - m_movedAt >= REST_SECONDS; }
    void GiveUpTarget(const SceneView& view);

    Phase m_phase = Phase::Settle;
    std::vector<glm::vec3> m_lastPose;
    double m_movedAt = 0;
    Ref<SceneObject> m_target;
    Ref<SceneObject> m_jumpedFrom;     // the target of an aim that ended in a jump, until it shows a grip
    std::optional<glm::vec2> m_offset; // from the finger to the tool on screen, while aiming
    int m_aimLegs = 0;
    double m_alignedSince = -1;
    float m_pullFromX = 0;
    std::vector<std::pair<Ref<SceneObject>, double>> m_givenUp; // and when
};

} // namespace wag
