/*
 * Clears smell clouds with a spray box that works as a trigger only once the camera's field of
 * view has finished changing. OnFirstRun counts the tagged clouds; entering one plays its germs'
 * death clip, and staying in it thins its Thoi step by step. A cloud whose rate reaches 0 adds one
 * to doneFoul, and the task is done when that catches up with countFoul.
 */
#include "game/tools/care/PerfumeController.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/Events.h"
#include "engine/core/Log.h"
#include "engine/physics/Colliders.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTweens.h"
#include "engine/tween/Tweens.h"
#include "game/app/Const.h"
#include "game/tools/ToolKit.h"
#include "game/tools/care/Thoi.h"

void PerfumeController::OnToolCreate() {
    m_spray = GetComponent<wag::BoxCollider>();
    if (!m_spray) {
        wag::Log::Error("PerfumeController on \"" + Object().Name() + "\": no BoxCollider for the spray");
        return;
    }
    // Out of reach of the clouds until the close view has settled.
    m_spray->m_IsTrigger = false;
}

void PerfumeController::UseTool(glm::vec3 pos, float time) {
    ToolKit::SetTutorial(Const::TUT_10);
    TaskController::UseTool(pos, time);
    if (wag::Camera* camera = wag::Camera::Main()) {
        wag::Transform& t = camera->GetTransform();
        wag::Tweens::Move(t, m_CameraPosition, CAMERA_MOVE_TIME).SetOwner(this);
        wag::Tweens::Rotate(t, m_CameraRotation, CAMERA_MOVE_TIME).SetOwner(this);
        // The spray is opened by the end of this tween, which lasts the entry time, while the move
        // and the turn run for CAMERA_MOVE_TIME.
        wag::Tweens::FieldOfView(*camera, m_CameraFov, time).OnComplete(this, [this] {
            if (wag::BoxCollider* spray = m_spray.Get()) spray->m_IsTrigger = true;
            wag::Events::Emit("perfume_ready", {});
        });
    }
    TweenLevelLights();
}

void PerfumeController::OnFirstRun() {
    countFoul = int(GetEngine().FindAllWithTag(Thoi::TAG).size());
    if (countFoul == 0) {
        // Nothing would ever finish the task; say so and let the level go on.
        wag::Log::Error("PerfumeController on \"" + Object().Name() +
                        "\": the level has no smell cloud (tag \"" + Thoi::TAG + "\")");
        NotifyIfDone();
    }
}

void PerfumeController::OnFrame() {
    if (ToolKit::CurrentTouch() == ToolKit::Touch::Press) VibrateCo();
}

void PerfumeController::OnTriggerEnter(wag::Component& other) {
    wag::SceneObject& cloud = other.Object();
    if (!cloud.CompareTag(Thoi::TAG)) return;
    // The list holds one cloud's germs at a time, so the count in the event belongs to this cloud
    // alone.
    listBacteria.clear();
    for (wag::ClipPlayer* germ : cloud.GetComponentsInChildren<wag::ClipPlayer>()) {
        listBacteria.emplace_back(germ);
        germ->Play(GERM_DEATH);
    }
    wag::Events::Emit("germs_sprayed", {{"cloud", cloud.Name()}, {"germs", listBacteria.size()}});
}

void PerfumeController::OnTriggerStay(wag::Component& other) {
    wag::SceneObject& cloud = other.Object();
    if (!cloud.CompareTag(Thoi::TAG)) return;
    Thoi* smell = cloud.GetComponentInChildren<Thoi>();
    if (!smell) return;
    smell->DecreaseEmission();
    VibrateCo();
    // The exact test against 0 works because steps of 0.25 are exact in binary: a rate of 5 is at
    // 0 after 20 calls. Later calls take it below 0, and done keeps the cloud from being counted
    // again.
    if (smell->done || smell->rate != 0) return;
    smell->done = true;
    ++doneFoul;
    wag::Events::Emit("smell_cleared",
                      {{"cloud", cloud.Name()}, {"cleared", doneFoul}, {"count", countFoul}});
    NotifyIfDone();
}
