/*
 * Runs the shared life of a tool. Creation records the level and the camera pose, UseTool tweens
 * the tool, lights and camera into place, NotifyIfDone reports to the level, and NonuseTool slides
 * the tool out. UseTool returns the camera to the pose saved at creation, so creation has to come
 * first. The static template helpers work without a scene object.
 */
#include "game/level/TaskController.h"

#include "engine/core/Engine.h"
#include "engine/input/DragMover.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderTweens.h"
#include "engine/resources/Template.h"
#include "engine/tween/Tweens.h"
#include "game/level/GameController.h"
#include "game/level/LimitScript.h"
#include "game/ui/HapticManager.h"

namespace {

// Template fields are applied to a loose copy of the tool to read its icon; references then resolve
// to nothing, which the icon does not need.
class NoObjects final : public wag::InstanceMap {
public:
    wag::SceneObject* ObjectAt(int) const override { return nullptr; }
};

// Looks at the root node only and tests each type's prototype by dynamic_cast, so any class
// derived from TaskController matches. The result points into the template and must not outlive
// it.
const wag::TemplateNode::Part* ToolPart(const wag::Template& tool) {
    if (tool.Nodes().empty() || tool.IsSceneFile()) return nullptr;
    for (const auto& part : tool.Nodes().front().components)
        if (part.type && part.type->make && dynamic_cast<const TaskController*>(&part.type->Prototype()))
            return &part;
    return nullptr;
}

} // namespace

void TaskController::OnCreate() {
    gameController = GameController::instance();
    if (GameController* gc = gameController.Get()) m_camera = gc->Camera();
    if (wag::Camera* camera = m_camera.Get()) {
        m_oldPosCamera = camera->GetTransform().Position();
        m_oldAngleCamera = camera->GetTransform().EulerAngles();
        m_oldFOV = camera->m_FieldOfView;
    }
    OnToolCreate();
}

void TaskController::UseTool(glm::vec3 pos, float time) {
    wag::Ref<LimitScript> limit = Object().GetComponentInChildren<LimitScript>(true);
    if (limit) limit->SetEnabled(false);

    wag::Transform& t = GetTransform();
    // Read before the jump to pos, because it is the end of the slide: made at x = 0 with pos x =
    // 5, the tool appears at 5 and moves back to 0.
    const glm::vec3 home = t.Position();
    t.SetPosition(pos);
    // The reference is tested again when the slide ends, as the limit may be gone by then.
    wag::Tweens::Move(t, home, time).OnComplete(this, [limit] {
        if (limit) limit->SetEnabled(true);
    });

    TweenLevelLights();
    if (wag::Camera* camera = m_camera.Get()) {
        wag::Tweens::Move(camera->GetTransform(), m_oldPosCamera, CAMERA_TIME);
        wag::Tweens::Rotate(camera->GetTransform(), m_oldAngleCamera, CAMERA_TIME);
        wag::Tweens::FieldOfView(*camera, m_oldFOV, CAMERA_TIME);
    }
}

void TaskController::TweenLevelLights() {
    GameController* gc = gameController.Get();
    if (!gc) return;
    if (wag::Light* spot = gc->spotLight.Get()) wag::Tweens::Intensity(*spot, SPOT_INTENSITY, LIGHT_TIME);
    if (wag::Light* dir = gc->dirLight.Get()) wag::Tweens::Intensity(*dir, 0.0f, LIGHT_TIME);
}

void TaskController::NonuseTool(glm::vec3 pos, float time) {
    if (auto* limit = Object().GetComponentInChildren<LimitScript>(true)) limit->SetEnabled(false);
    if (auto* drag = Object().GetComponentInChildren<wag::DragMover>(true)) drag->SetEnabled(false);
    // Placed after the two switches above, so a kept tool stays in view but its limit and drag are
    // off too.
    if (isKeep) return;
    wag::Transform& t = GetTransform();
    // The target is relative: a tool at x = 1 with pos x = 5 leaves towards x = -4.
    wag::Tweens::Move(t, t.Position() - pos, time).OnComplete(this, [this] {
        GetEngine().Destroy(&Object());
    });
}

void TaskController::NotifyIfDone() {
    if (done) return;
    GameController* gc = gameController.Get();
    if (!gc || !DoneAll()) return;
    // Set before the level is told, so a NotifyIfDone made from inside OnCompleteTask returns at
    // once.
    done = true;
    gc->OnCompleteTask();
}

wag::Routine TaskController::Vibrate() {
    if (vibrate) co_return;
    HapticManager::Vibrate();
    // Raised before the wait, so requests during the gap are dropped, not queued.
    vibrate = true;
    co_await wag::WaitSeconds{VIBRATE_GAP};
    vibrate = false;
}

void TaskController::VibrateCo() {
    StartRoutine(Vibrate());
}

bool TaskController::IsToolTemplate(const wag::Template& tool) {
    return ToolPart(tool) != nullptr;
}

wag::AssetRef<wag::Sprite> TaskController::IconOf(const wag::Template& tool) {
    const wag::TemplateNode::Part* part = ToolPart(tool);
    if (!part) return {};
    std::unique_ptr<wag::Component> copy = part->type->make();
    NoObjects none;
    for (const auto& field : part->fields)
        field.apply(*copy, none);
    // The cast holds because ToolPart accepts only types whose prototype is a TaskController. The
    // copy is freed on return, so the icon is handed back by value.
    return static_cast<TaskController&>(*copy).m_image;
}
