#pragma once
// Base of the components the animation system evaluates (clip players, state machines). While
// enabled and active in the hierarchy a component is on the system's list; the system calls Animate
// once a frame, after the tweens, with game time (or real time for m_UnscaledTime).
#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace wag {

class AnimatedComponent : public Component {
public:
    // Scene value: advance on real time, so it runs while game time is paused.
    bool m_UnscaledTime = false;

    // Advances by dt seconds, writes the pose and fires the events passed.
    virtual void Animate(double dt) = 0;

protected:
    void OnEnable() override;
    // Calls each operation on the first component of this object whose type has it; stops early
    // if an event destroys or disables this component.
    void FireEvents(const std::vector<std::string>& operations);
    static void AppendOperations(const std::vector<const AnimEvent*>& events, std::vector<std::string>& out);

private:
    friend class AnimationSystem;
    bool m_listed = false; // has an entry in the system's list
};

} // namespace wag
