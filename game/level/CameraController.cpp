/*
 * Blends one camera into another with three tweens started together and given the same time, so
 * position, rotation and field of view arrive as one.
 */
#include "game/level/CameraController.h"

#include "engine/render/Camera.h"
#include "engine/render/RenderTweens.h"
#include "engine/tween/Tweens.h"

void CameraController::ChangeCamera(wag::Camera& maincamera, const wag::Camera& camera, float time) {
    wag::Transform& t = maincamera.GetTransform();
    const wag::Transform& to = camera.GetTransform();
    wag::Tweens::Move(t, to.Position(), time);
    wag::Tweens::Rotate(t, to.EulerAngles(), time);
    wag::Tweens::FieldOfView(maincamera, camera.m_FieldOfView, time);
}
