#pragma once
// Spins an object at a constant rate: a ceiling fan, a turning toy.
#include "engine/core/Component.h"

#include <glm/glm.hpp>

enum class RotateSpace { Self = 0, World = 1 };

class AutoRotate : public wag::Component {
public:
    float m_Speed = 0;                      // degrees per second
    wag::Ref<wag::SceneObject> m_Transform; // empty: this object
    glm::vec3 m_Direction{0, 1, 0};         // the axis
    RotateSpace m_Space = RotateSpace::Self;

protected:
    void OnFrame() override;
};
