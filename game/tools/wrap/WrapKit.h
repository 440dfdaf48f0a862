#pragma once
// What the bandage and the pad decal share: the close-up they both work in, the snap onto their
// target point, and a clip the finger drives forward one frame at a time.
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Entity.h"
#include "game/tools/ToolKit.h"

#include <functional>
#include <glm/glm.hpp>
#include <string>

class TaskController;

namespace WrapKit {

// The close-up of the paw held out beside the table, reached over ToolKit::CAMERA_TIME.
constexpr glm::vec3 CAMERA_POSITION{0.269f, 1.411f, -1.67f};
constexpr glm::vec3 CAMERA_ROTATION{10.824f, 90.0f, 0.0f}; // Euler degrees
constexpr float CAMERA_FOV = 90.0f;
// The paw the close-up looks at, hidden in the level until a tool of this family comes.
constexpr const char* PAW = "Wrap Paw";
// Shows the paw; camera to the close-up, the directional light out and the spot light to `spot`.
void CloseUp(TaskController& tool, float spot);

// One named clip of a clip player, looked up again on each use (the player may go first).
struct ClipRef {
    wag::Ref<wag::ClipPlayer> player;
    std::string clip;

    wag::ClipState* State() const;
    // Where the clip is; a play-once clip that has run to its end stops and reads 0 again.
    float Time() const;
    // Restarts the clip at `start` (normalised) running at `speed`.
    void Play(float speed, float start) const;
    void SetSpeed(float speed) const;
};
// The first clip player in the tool's hierarchy and its clip `name`; logs what is missing.
ClipRef FindClip(wag::SceneObject& tool, const std::string& name);

// Which way the finger has to move to drive a clip, in screen pixels (y grows downwards).
enum class Way { Left, Up };
bool Moves(Way way, glm::vec2 from, glm::vec2 to);

// The finger's part in one frame of driving `clip`: a press marks where it went down, a held
// frame runs the clip at `speed` while the finger moves `way` (else holds it), a release holds it.
// True in the frame the clip is found back at 0 after being past it: a pass has completed.
// `pointer` and `lastTime` carry the previous frame's finger position and clip time.
bool Drive(const ClipRef& clip, ToolKit::Touch touch, glm::vec2 at, Way way, float speed, glm::vec3& pointer,
           float& lastTime);

// Logs when the scene has no object named `target` with a collider tagged so: the tool could
// never snap and its task would not end.
void CheckTarget(const TaskController& tool, const char* target);

// The first contact with the target: the finger lets the tool go (its drag mover, movement box
// and trigger box off) and it tweens onto the object named `target` (else onto `touched`, the
// object whose collider it met) over `time`; `done` runs on arrival.
void Snap(TaskController& tool, const char* target, const wag::SceneObject& touched, float time,
          std::function<void()> done);

} // namespace WrapKit
