/*
 * Turns pointer input and camera rays into the leftward pull that the grabbing tools share.
 * FollowPull takes the frame's touch phase, finds the touched point with TouchHit and lets
 * LeftStep measure the movement. The caller owns startPoint and anchor, which carry the pull from
 * one frame to the next. The helpers for the camera, sound, tutorial and touch plane do nothing
 * when their target is missing.
 */
#include "game/tools/ToolKit.h"

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTweens.h"
#include "engine/tween/Tweens.h"
#include "game/level/GameController.h"
#include "game/ui/AudioManager.h"
#include "game/ui/Localizes.h"

namespace ToolKit {

Touch CurrentTouch() {
    const wag::InputSystem& input = wag::Input::System();
    // The order decides frames that report several states: down wins over up and held, so a press
    // and release within one frame reads as Press.
    if (input.PointerDown()) return Touch::Press;
    if (input.PointerUp()) return Touch::Release;
    if (input.PointerHeld()) return Touch::Held;
    return Touch::None;
}

std::optional<wag::Hit> TouchHit() {
    const wag::Camera* camera = wag::Camera::Main();
    if (!camera) return std::nullopt;
    return wag::Physics::Raycast(camera->ScreenPointToRay(wag::Input::PointerPosition()), AIM_DISTANCE);
}

std::vector<wag::Hit> AimHits(glm::vec3 toward) {
    const wag::Camera* camera = wag::Camera::Main();
    if (!camera) return {};
    wag::Ray ray;
    ray.origin = camera->GetTransform().Position();
    const glm::vec3 way = toward - ray.origin;
    // A target at the camera has no direction to normalise. The limit applies to the squared
    // length, so it stands for a distance of 1e-6.
    if (glm::dot(way, way) < 1e-12f) return {};
    ray.direction = glm::normalize(way);
    return wag::Physics::SphereCastAll(ray, AIM_RADIUS, AIM_DISTANCE);
}

std::optional<float> LeftStep(glm::vec3& startPoint, glm::vec3 hit) {
    const float dx = hit.x - startPoint.x;
    // With startPoint.x at 2.0, a hit at 1.8 returns -0.2 and moves the start to 1.8; a following
    // hit at 1.9 returns nothing and the start stays at 1.8.
    if (dx > 0) return std::nullopt;
    startPoint = hit;
    return dx;
}

namespace {
wag::Collider* PlaneCollider(const wag::Ref<wag::SceneObject>& plane) {
    wag::SceneObject* o = plane.Get();
    return o ? o->GetComponent<wag::Collider>() : nullptr;
}
} // namespace

bool PlaneTouchOn(const wag::Ref<wag::SceneObject>& plane) {
    const wag::Collider* c = PlaneCollider(plane);
    return c && c->Enabled();
}

void SetPlaneTouch(const wag::Ref<wag::SceneObject>& plane, bool on) {
    if (wag::Collider* c = PlaneCollider(plane)) c->SetEnabled(on);
}

std::optional<float> FollowPull(Touch touch, glm::vec3& startPoint, bool& anchor, bool pulling, bool shot,
                                const wag::Ref<wag::SceneObject>& planeTouch) {
    switch (touch) {
    case Touch::Press:
        // A press that hits nothing keeps the previous startPoint, but still clears anchor.
        if (auto hit = TouchHit()) startPoint = hit->point;
        anchor = false;
        break;
    case Touch::Release:
        // PlaneTouchOn is also false for a missing plane or collider; SetPlaneTouch then has no
        // effect.
        if (pulling && shot && !PlaneTouchOn(planeTouch)) SetPlaneTouch(planeTouch, true);
        break;
    case Touch::Held: {
        auto hit = TouchHit();
        // TouchHit gives only the first collider, so one lying in front of the tagged surface
        // yields no step for that frame.
        if (!hit || !hit->object || !hit->object->CompareTag(QUAD_TAG) || !pulling) break;
        if (anchor) {
            startPoint = hit->point;
            anchor = false;
            break;
        }
        return LeftStep(startPoint, hit->point);
    }
    case Touch::None:
        break;
    }
    return std::nullopt;
}

void MoveCameraTo(const CloseView& view, wag::Component& owner) {
    wag::Camera* camera = wag::Camera::Main();
    if (!camera) return;
    wag::Transform& t = camera->GetTransform();
    // The three tweens are independent, so each needs the owner set for all of them to end with
    // the tool.
    wag::Tweens::Move(t, view.position, CAMERA_TIME).SetOwner(&owner);
    wag::Tweens::Rotate(t, view.rotation, CAMERA_TIME).SetOwner(&owner);
    wag::Tweens::FieldOfView(*camera, view.fieldOfView, CAMERA_TIME).SetOwner(&owner);
}

void PlaySfx(const std::string& name) {
    if (AudioManager* audio = AudioManager::instance()) audio->PlaySfx(name, 1.0f, true, false);
}

void SetTutorial(const char* key) {
    if (GameController* gc = GameController::instance()) gc->SetTutorial(Localizes::GetString(key));
}

} // namespace ToolKit
