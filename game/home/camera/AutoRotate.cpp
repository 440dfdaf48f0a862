/*
 * Turns the target by speed times elapsed time, so the rate does not depend on the frame rate.
 */
#include "game/home/camera/AutoRotate.h"

#include "engine/core/Clock.h"

void AutoRotate::OnFrame() {
    wag::SceneObject* target = m_Transform ? m_Transform.Get() : &Object();
    if (!target || glm::length(m_Direction) < 1e-6f) return;
    wag::Transform& t = target->GetTransform();
    // The axis length scales the speed: 30 degrees with axis (0, 2, 0) gives 60 a second.
    const float degrees = m_Speed * float(wag::Time::Delta()) * glm::length(m_Direction);
    const glm::quat turn = glm::angleAxis(glm::radians(degrees), glm::normalize(m_Direction));
    if (m_Space == RotateSpace::World)
        t.SetRotation(turn * t.Rotation());
    else
        t.SetLocalRotation(t.LocalRotation() * turn);
}
