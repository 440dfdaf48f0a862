#pragma once
// Keeps a dragged tool inside a box of world space, each frame while enabled.
#include "engine/core/Component.h"

class LimitScript : public wag::Component {
public:
    float minX = -1, maxX = 1;
    float minY = -1, maxY = 1;
    float minZ = -1, maxZ = 1;

    glm::vec3 Clamp(glm::vec3 p) const;

protected:
    void OnFrame() override;
};
