/*
 * Runs the X-ray step as a chain of callbacks. Using the tool moves the camera and plays the
 * opening clip; RunAnimXray then swaps the legs and fills the queue of bones. CompleteBone takes a
 * bone out and starts a pause, after which the next bone wakes or the closing clip plays. EndXray
 * swaps everything back, and the task is reported once the ending is over. m_lstBreakBone is the
 * state these steps share, and its front is the bone being set.
 */
#include "game/tools/xray/NanXuongController.h"

#include "engine/anim/StateMachine.h"
#include "engine/core/Engine.h"
#include "engine/core/Events.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderTweens.h"
#include "engine/tween/Tweens.h"
#include "game/app/Const.h"
#include "game/level/GameController.h"
#include "game/level/Level.h"
#include "game/tools/ToolKit.h"
#include "game/tools/xray/BoneController.h"
#include "game/tools/xray/BreakBone.h"

#include <algorithm>
#include <string>

namespace {

std::string LevelName(const Level* level) {
    return level ? "Level " + std::to_string(level->Id()) : std::string("the scene");
}

} // namespace

void NanXuongController::OnToolCreate() {
    // Outside a level scene the scanner still works the main camera.
    if (m_camera) return;
    m_camera = wag::Camera::Main();
    if (wag::Camera* camera = m_camera.Get()) {
        // delayComlete tweens back to these three values, so they have to be read before UseTool
        // moves the camera.
        m_oldPosCamera = camera->GetTransform().Position();
        m_oldAngleCamera = camera->GetTransform().EulerAngles();
        m_oldFOV = camera->m_FieldOfView;
    }
}

void NanXuongController::OnFirstRun() {
    wag::Engine& engine = GetEngine();
    const Level* level = engine.FindObjectOfType<Level>();
    // Without a Level in the scene this is false, and the ordinary ending with the camera's return
    // is used.
    m_SpecialLevel = level && level->SpecialLevel;
    m_footNormal = engine.FindWithTag(NORMAL_TAG);
    m_footXRay = engine.FindWithTag(XRAY_TAG);
    // Both legs are active in the level until now: a tag search sees active objects only.
    if (wag::SceneObject* leg = m_footNormal.Get())
        leg->SetActive(true);
    else
        wag::Log::Error("X-ray: " + LevelName(level) + " has no leg tagged \"" + NORMAL_TAG + "\"");
    if (wag::SceneObject* leg = m_footXRay.Get()) {
        leg->SetActive(false);
        if (!leg->GetComponent<BoneController>())
            wag::Log::Error("X-ray: " + LevelName(level) + ": \"" + leg->Name() + "\" (tag \"" + XRAY_TAG +
                            "\") has no BoneController, so no bone can be set");
    } else {
        wag::Log::Error("X-ray: " + LevelName(level) + " has no leg tagged \"" + XRAY_TAG + "\"");
    }
    if (!m_anim) wag::Log::Error("X-ray: \"" + Object().Name() + "\" has no machine (m_anim)");
}

void NanXuongController::UseTool(glm::vec3, float) {
    ToolKit::SetTutorial(Const::TUT_13);
    wag::Camera* camera = m_camera.Get();
    if (!camera) return;
    camera->GetTransform().SetEulerAngles({0, 0, 0});
    camera->GetTransform().SetPosition(SCAN_POSITION);
    // Position and angle jump at once, but the view widens over one second, and only then does the
    // opening clip start.
    wag::Tweens::FieldOfView(*camera, SCAN_FOV, SCAN_FOV_TIME).OnComplete(this, [this] {
        if (wag::StateMachine* anim = m_anim.Get()) anim->Play(BEGIN_STATE);
    });
}

void NanXuongController::NonuseTool(glm::vec3 pos, float time) {
    // On a special level the release stops here: isKeep is set and the base class does not hear of
    // it.
    if (m_SpecialLevel) {
        isKeep = true;
        return;
    }
    TaskController::NonuseTool(pos, time);
}

void NanXuongController::RunAnimXray() {
    wag::StateMachine* anim = m_anim.Get();
    if (!anim) return;
    // "Begin" runs at speed 1; "End" at any other.
    if (anim->CurrentStateSpeed() == 1.0f)
        ProcessAnimXRay();
    else
        EndXray();
}

void NanXuongController::SetLights(bool on) {
    GameController* gc = gameController.Get();
    if (!gc) return;
    if (wag::Light* light = gc->dirLight.Get()) light->SetEnabled(on);
    if (wag::Light* light = gc->spotLight.Get()) light->SetEnabled(on);
}

void NanXuongController::ProcessAnimXRay() {
    SetLights(false);
    // Remembered so that EndXray shows the same object again.
    if (GameController* gc = gameController.Get()) m_environment = gc->Environment;
    if (wag::SceneObject* env = m_environment.Get()) env->SetActive(false);
    if (wag::SceneObject* leg = m_footNormal.Get()) leg->SetActive(false);
    // Rebuilt from the leg each time the view opens, so bones left from an earlier opening are not
    // queued twice.
    m_lstBreakBone.clear();
    if (wag::SceneObject* leg = m_footXRay.Get()) {
        leg->SetActive(true);
        if (const BoneController* bones = leg->GetComponent<BoneController>())
            for (const wag::Ref<BreakBone>& bone : bones->Lst_BreakBone)
                if (bone) m_lstBreakBone.push_back(bone);
    }
    wag::Events::Emit("xray_view", {{"on", true}, {"bones", m_lstBreakBone.size()}});
    // Only index 0 is enabled; the others wait until the bones before them have left the queue.
    for (size_t i = 0; i < m_lstBreakBone.size(); ++i)
        if (BreakBone* bone = m_lstBreakBone[i].Get()) bone->SetEnabled(i == 0);
    // A finger already down when the view opens starts its drag from where it is.
    if (!m_lstBreakBone.empty())
        if (BreakBone* first = m_lstBreakBone.front().Get()) first->SetUp();
}

// The bone leaves the queue before the pause starts, so delayCompleteBone finds the next one at
// the front. With three bones the event reports 2, 1 and 0 left, and the last of these leads to
// the closing clip.
void NanXuongController::CompleteBone(BreakBone& boneDone, wag::Ref<wag::StateMachine> anim) {
    boneDone.SetEnabled(false);
    // Dead references go as well, otherwise the list might never become empty and the view would
    // not close.
    std::erase_if(m_lstBreakBone, [&](const wag::Ref<BreakBone>& b) { return b.Get() == &boneDone || !b; });
    wag::Events::Emit("bone_set", {{"bone", boneDone.Object().Name()}, {"left", m_lstBreakBone.size()}});
    StartRoutine(delayCompleteBone(std::move(anim)));
}

// The reference is passed by value because the coroutine goes on 1.3 seconds later, when the
// caller's variables may be gone.
wag::Routine NanXuongController::delayCompleteBone(wag::Ref<wag::StateMachine> anim) {
    co_await wag::WaitSeconds{BONE_PAUSE};
    if (m_lstBreakBone.empty()) {
        if (wag::StateMachine* machine = m_anim.Get()) machine->Play(END_STATE);
        co_return;
    }
    // The parent's clip stops where it left its pose.
    if (wag::StateMachine* group = anim.Get()) group->SetEnabled(false);
    if (BreakBone* next = m_lstBreakBone.front().Get()) {
        next->SetEnabled(true);
        next->SetUp();
    }
}

void NanXuongController::EndXray() {
    SetLights(true);
    if (wag::SceneObject* env = m_environment.Get()) env->SetActive(true);
    if (wag::SceneObject* leg = m_footNormal.Get()) leg->SetActive(true);
    if (wag::SceneObject* leg = m_footXRay.Get()) leg->SetActive(false);
    wag::Events::Emit("xray_view", {{"on", false}, {"bones", m_lstBreakBone.size()}});
    StartRoutine(delayComlete());
}

wag::Routine NanXuongController::delayComlete() {
    co_await wag::WaitSeconds{END_PAUSE};
    TweenLevelLights();
    if (m_SpecialLevel) {
        completeSpecialLevel();
        co_return;
    }
    if (wag::Camera* camera = m_camera.Get()) {
        wag::Tweens::Rotate(camera->GetTransform(), m_oldAngleCamera, CAMERA_TIME).SetOwner(this);
        wag::Tweens::FieldOfView(*camera, m_oldFOV, CAMERA_TIME).SetOwner(this);
        // All three tweens last CAMERA_TIME, so the callback of this one is enough to report the
        // end.
        wag::Tweens::Move(camera->GetTransform(), m_oldPosCamera, CAMERA_TIME).OnComplete(this, [this] {
            NotifyIfDone();
        });
    } else {
        // With no camera there is no movement to wait for.
        NotifyIfDone();
    }
    Object().SetActive(false);
}

void NanXuongController::completeSpecialLevel() {
    NotifyIfDone();
    Object().SetActive(false);
}
