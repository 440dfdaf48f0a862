#pragma once
// Camera blends: the main camera takes another camera's pose and field of view.
#include "engine/core/Component.h"

namespace wag {
class Camera;
}

class CameraController : public wag::Component {
public:
    // Tweens maincamera's position, rotation (the short way) and field of view to camera's over time
    // seconds; the tweens belong to maincamera.
    static void ChangeCamera(wag::Camera& maincamera, const wag::Camera& camera, float time);
};
