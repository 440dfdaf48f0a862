/*
 * Holds the steps shared by the wrapping tools, with no state of its own: the clip lives in a
 * ClipRef, and the finger position and last clip time belong to the caller. A tool checks its
 * target and finds its clip at the start, calls Snap on contact, then calls Drive once a frame
 * until it returns true.
 */
#include "game/tools/wrap/WrapKit.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/DragMover.h"
#include "engine/physics/Colliders.h"
#include "engine/render/Light.h"
#include "engine/render/RenderTweens.h"
#include "engine/tween/Tweens.h"
#include "game/level/GameController.h"
#include "game/level/LimitScript.h"
#include "game/level/TaskController.h"

namespace WrapKit {

void CloseUp(TaskController& tool, float spot) {
    if (wag::SceneObject* paw = tool.GetEngine().FindByName(PAW, true)) paw->SetActive(true);
    ToolKit::MoveCameraTo({CAMERA_POSITION, CAMERA_ROTATION, CAMERA_FOV}, tool);
    GameController* gc = tool.gameController.Get();
    // The paw and camera are already handled by now; only the light changes need the
    // GameController.
    if (!gc) return;
    if (wag::Light* light = gc->dirLight.Get())
        wag::Tweens::Intensity(*light, 0.0f, TaskController::LIGHT_TIME).SetOwner(&tool);
    if (wag::Light* light = gc->spotLight.Get())
        wag::Tweens::Intensity(*light, spot, TaskController::LIGHT_TIME).SetOwner(&tool);
}

wag::ClipState* ClipRef::State() const {
    wag::ClipPlayer* p = player.Get();
    return p ? p->State(clip) : nullptr;
}

float ClipRef::Time() const {
    const wag::ClipState* s = State();
    return s && s->enabled ? float(s->NormalizedTime()) : 0.0f;
}

void ClipRef::Play(float speed, float start) const {
    wag::ClipPlayer* p = player.Get();
    if (!p || !p->State(clip)) return;
    p->Stop();
    p->Play(clip);
    // The speed and start are set after Play, so they apply to the run just begun. A speed of 0
    // leaves the clip playing but standing still at `start`.
    wag::ClipState* s = p->State(clip);
    s->speed = speed;
    s->SetNormalizedTime(start);
}

void ClipRef::SetSpeed(float speed) const {
    if (wag::ClipState* s = State()) s->speed = speed;
}

// The ClipRef is returned even when something is missing; its methods then do nothing or read 0,
// so callers need no check.
ClipRef FindClip(wag::SceneObject& tool, const std::string& name) {
    ClipRef out{tool.GetComponentInChildren<wag::ClipPlayer>(true), name};
    if (!out.player)
        wag::Log::Error("\"" + tool.Name() + "\" has no clip player, so its clip \"" + name +
                        "\" cannot run");
    else if (!out.State())
        wag::Log::Error("\"" + tool.Name() + "\": its clip player on \"" + out.player->Object().Name() +
                        "\" has no clip \"" + name + "\" (m_Clip / m_Clips)");
    return out;
}

bool Moves(Way way, glm::vec2 from, glm::vec2 to) {
    // The comparison is strict and looks at one axis. For Left, x from 400 to 390 counts, while a
    // still finger or a purely vertical move does not.
    return way == Way::Left ? to.x < from.x : to.y < from.y;
}

bool Drive(const ClipRef& clip, ToolKit::Touch touch, glm::vec2 at, Way way, float speed, glm::vec3& pointer,
           float& lastTime) {
    using ToolKit::Touch;
    // Without this mark, the first held frame would be compared with the end of the previous
    // stroke, and merely putting the finger down further left could count as movement.
    if (touch == Touch::Press) pointer = glm::vec3(at, 0);
    if (touch == Touch::Held) {
        clip.SetSpeed(Moves(way, glm::vec2(pointer), at) ? speed : 0.0f);
        pointer = glm::vec3(at, 0);
    }
    if (touch == Touch::Release) clip.SetSpeed(0);
    const float now = clip.Time();
    // With lastTime 0.97 and now 0 this is true; the next frame has 0 and 0 and gives false, so a
    // pass is reported once. A clip that has not moved yet also reads 0 and 0.
    const bool passed = now == 0.0f && lastTime > 0.0f;
    lastTime = now;
    return passed;
}

void CheckTarget(const TaskController& tool, const char* target) {
    const wag::SceneObject* point = tool.GetEngine().FindByName(target);
    // Only the first collider found under the target is tested for the tag.
    const wag::Collider* body = point ? point->GetComponentInChildren<wag::Collider>() : nullptr;
    if (body && body->CompareTag(target)) return;
    wag::Log::Error("\"" + tool.Object().Name() + "\": the scene has no object \"" + target +
                    "\" with a collider tagged \"" + target + "\" to put it on");
}

void Snap(TaskController& tool, const char* target, const wag::SceneObject& touched, float time,
          std::function<void()> done) {
    wag::SceneObject& self = tool.Object();
    // The drag mover and limit go off before the tween starts, so they do not compete with it for
    // the tool's position.
    if (auto* drag = self.GetComponentInChildren<wag::DragMover>(true)) drag->SetEnabled(false);
    if (auto* limit = self.GetComponentInChildren<LimitScript>(true)) limit->SetEnabled(false);
    if (auto* box = self.GetComponent<wag::BoxCollider>()) box->SetEnabled(false);
    const wag::SceneObject* point = tool.GetEngine().FindByName(target);
    const glm::vec3 to = (point ? *point : touched).GetTransform().Position();
    wag::Tweens::Move(tool.GetTransform(), to, time).OnComplete(&tool, std::move(done));
}

} // namespace WrapKit
