#pragma once
// What the grabbing tools (tweezers, pliers) share: the touch phase of this frame, the rays they
// cast from the main camera, the leftward pull read on the drag surface, the close view they bring
// the camera to, and their one-shot sounds.
#include "engine/core/Entity.h"
#include "engine/physics/PhysicsSystem.h"

#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

namespace wag {
class Component;
}

namespace ToolKit {

// One phase per frame, as a finger reports it: the press frame is not also a held frame.
enum class Touch { None, Press, Release, Held };
Touch CurrentTouch();

// The first collider under the pointer, seen from the main camera.
std::optional<wag::Hit> TouchHit();

// Everything a thin sphere meets on its way from the main camera through `toward`, nearest first.
std::vector<wag::Hit> AimHits(glm::vec3 toward);
constexpr float AIM_RADIUS = 0.03f;
constexpr float AIM_DISTANCE = 100.0f;

// The pull only goes left: a held frame whose ray met the drag surface at `hit` gives its step in
// world x when that is to the left (or none), and then moves `startPoint` on. A step to the right
// gives nothing and leaves `startPoint` where it was, so the finger has to come back past it first.
std::optional<float> LeftStep(glm::vec3& startPoint, glm::vec3 hit);
// The finger's part in a pull, as both tools read it. A press marks where it went down. A held frame
// on the drag surface while `pulling` gives the leftward step (LeftStep), except the first one
// after a grip (`anchor`), which only marks the start again, so the drag that led up to the grip is
// no pull. A release after a pull that `shot` puts the touch plane back.
std::optional<float> FollowPull(Touch touch, glm::vec3& startPoint, bool& anchor, bool pulling, bool shot,
                                const wag::Ref<wag::SceneObject>& planeTouch);
// How a pull moves the tool: left by the step and up by PULL_RISE of it.
constexpr float PULL_RISE = 0.3f;
inline glm::vec3 PullOffset(float dx) {
    return {dx, -PULL_RISE * dx, 0};
}

// Tag of the surface the pull is read on.
constexpr const char* QUAD_TAG = "Quad";
// The touch plane whose collider a pull switches on and off.
constexpr const char* PLANE_TOUCH = "PlaneTouch";
// Switches the touch plane's collider; false when the plane or its collider is missing.
bool PlaneTouchOn(const wag::Ref<wag::SceneObject>& plane);
void SetPlaneTouch(const wag::Ref<wag::SceneObject>& plane, bool on);

// The close view a grabbing tool works in, reached over CAMERA_TIME. A tool template may give its
// own pose, so the view follows where the level's patient lies.
struct CloseView {
    glm::vec3 position{0.53f, 2.07f, -3.26f};
    glm::vec3 rotation{18.768f, 48.504f, 0.0f}; // Euler degrees
    float fieldOfView = 60.0f;
};
constexpr float CAMERA_TIME = 1.0f;
// Tweens the main camera to the view; `owner` is the tool, so the tweens end with it.
void MoveCameraTo(const CloseView& view, wag::Component& owner);

// A one-shot effect through the audio manager, when there is one.
void PlaySfx(const std::string& name);
// The level's tutorial bubble shows the text of a localisation key (nothing outside a level).
void SetTutorial(const char* key);

} // namespace ToolKit
