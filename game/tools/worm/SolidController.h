#pragma once
// Kept on solid foreign bodies for their grab spheres, burst and idle delay; the tweezers handle a
// solid through its WormController.
#include "engine/core/Component.h"

#include <vector>

namespace wag {
class ParticleSystem;
}

class SolidController : public wag::Component {
public:
    std::vector<wag::Ref<wag::SceneObject>> spheres;
    wag::Ref<wag::ParticleSystem> photFX;
    float delayAnim = 0;
};
