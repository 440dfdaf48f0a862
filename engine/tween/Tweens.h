#pragma once
// Tweens of scene objects and of other modules' values, on the current engine's TweenSystem.
//
//   Tweens::Move(camera.GetTransform(), dock, 0.4f)
//       .SetEase(Ease::OutBack)
//       .OnComplete(this, [this] { Ready(); });
//
// A tween's target is the object it moves (or the object of the owning component), so
// Tweens::Kill(object) ends them all, and a destroyed target ends its tweens quietly: no more
// values, no completion. Durations are in seconds of game time unless SetRealTime.
//
// A component that starts a tween on something it does not own (the camera, another tool) gives
// itself as the owner, with OnComplete(this, ...) or SetOwner(this): when the component or its
// object is destroyed the tween ends just as quietly, so a callback capturing `this` never runs on
// a freed component. Tweens::Kill(owner's object) ends such tweens too.
#include "engine/core/Color.h"
#include "engine/tween/Path.h"
#include "engine/tween/TweenSystem.h"

#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace wag {

class Component;
class SceneObject;
class Transform;

// Set-up calls work until the tween starts (the frame's tween update, the first Id, or a Kill);
// after that they log an error and change nothing. A queued tween counts as active, and killing one
// leaves the others queued.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<TweenSystem::Queued> queued) : m_queued(std::move(queued)) {}

    TweenHandle& SetEase(Ease ease);
    TweenHandle& SetDelay(float seconds);
    // Ties the tween to a component besides its target: it ends quietly once either is destroyed.
    // A null owner changes nothing.
    TweenHandle& SetOwner(Component* owner);
    // The completion of a component's tween: SetOwner(owner), then OnComplete(done).
    TweenHandle& OnComplete(Component* owner, std::function<void()> done);
    // For callbacks that capture nothing a destroy could free; several run in the order given.
    TweenHandle& OnComplete(std::function<void()> done);
    TweenHandle& SetRealTime(bool realTime = true);
    TweenHandle& SetLoops(int loops, LoopMode mode = LoopMode::Restart); // -1: until killed

    // The running tween's id (starts a queued tween); null once it has ended.
    TweenId Id() const;
    bool IsActive() const;
    // With complete, the end value is applied and the completion runs. False if it had ended.
    bool Kill(bool complete = false) const;

private:
    TweenDesc* Editable(const char* what);
    std::shared_ptr<TweenSystem::Queued> m_queued;
};

namespace Tweens {

// Position in world space / in the parent's space.
TweenHandle Move(Transform& t, glm::vec3 end, float duration);
TweenHandle MoveLocal(Transform& t, glm::vec3 end, float duration);
TweenHandle MoveX(Transform& t, float end, float duration);
TweenHandle MoveY(Transform& t, float end, float duration);
TweenHandle MoveZ(Transform& t, float end, float duration);
// Euler degrees; each axis turns the short way (350 to 10 goes through 0).
TweenHandle Rotate(Transform& t, glm::vec3 eulerEnd, float duration);
TweenHandle RotateLocal(Transform& t, glm::vec3 eulerEnd, float duration);
// Turns until +Z faces the point (as the point is when the tween starts).
TweenHandle LookAt(Transform& t, glm::vec3 point, float duration, glm::vec3 up = {0, 1, 0});
TweenHandle Scale(Transform& t, glm::vec3 end, float duration);
TweenHandle Scale(Transform& t, float end, float duration);

// Kick and spring back to where it started (local position, local Euler degrees, local scale).
TweenHandle PunchPosition(Transform& t, glm::vec3 punch, float duration, int vibrato = 10,
                          float elasticity = 1.0f);
TweenHandle PunchRotation(Transform& t, glm::vec3 punch, float duration, int vibrato = 10,
                          float elasticity = 1.0f);
TweenHandle PunchScale(Transform& t, glm::vec3 punch, float duration, int vibrato = 10,
                       float elasticity = 1.0f);
// Jitter around where it started (local position / local Euler degrees); seeded by wag::Random.
TweenHandle ShakePosition(Transform& t, float duration, glm::vec3 strength, int vibrato = 10,
                          float randomness = 90.0f, bool fadeOut = true);
TweenHandle ShakeRotation(Transform& t, float duration, glm::vec3 strength, int vibrato = 10,
                          float randomness = 90.0f, bool fadeOut = true);

// Hops to `end` (world space) with arcs `power` high.
TweenHandle Jump(Transform& t, glm::vec3 end, float power, int jumps, float duration);
// From where it is through the points (world space) at constant speed.
TweenHandle Path(Transform& t, std::vector<glm::vec3> points, float duration,
                 PathKind kind = PathKind::Linear);
// The same in the parent's space.
TweenHandle PathLocal(Transform& t, std::vector<glm::vec3> points, float duration,
                      PathKind kind = PathKind::Linear);

// Values of other modules. The owner ties the tween to its object: it dies with the component and
// Kill(owner's object) ends it. A null owner leaves the tween to its handle. Cameras and lights have
// ready-made helpers in engine/render/RenderTweens.h, canvas groups and sliders in
// engine/ui/UiTweens.h.
TweenHandle Value(float from, float to, float duration, std::function<void(float)> setter, Component* owner);
TweenHandle Float(std::function<float()> getter, std::function<void(float)> setter, float end, float duration,
                  Component* owner);
TweenHandle Vector(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, glm::vec3 end,
                   float duration, Component* owner);
TweenHandle Color(std::function<wag::Color()> getter, std::function<void(wag::Color)> setter, wag::Color end,
                  float duration, Component* owner);
// Only the alpha moves; the colour's other channels are read fresh each frame.
TweenHandle Alpha(std::function<wag::Color()> getter, std::function<void(wag::Color)> setter, float end,
                  float duration, Component* owner);

// A hand-made desc (shapes this file lacks), tied to an object and optionally a component (with no
// object, the owner's object is the target). The desc's own alive test still counts.
TweenHandle Start(TweenDesc desc, SceneObject* target, Component* owner = nullptr);

// Ends every tween of the object (including its components' tweens); returns how many.
int Kill(SceneObject& target, bool complete = false);
void KillAll(bool complete = false);

} // namespace Tweens
} // namespace wag
