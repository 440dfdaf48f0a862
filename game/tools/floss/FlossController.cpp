#include "game/tools/floss/FlossController.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/Events.h"
#include "engine/core/Log.h"
#include "engine/input/DragMover.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "game/app/Const.h"
#include "game/level/LevelExtend.h"
#include "game/tools/floss/Meat.h"
#include "game/ui/HapticManager.h"

void FlossController::UseTool(glm::vec3 pos, float time) {
    TaskController::UseTool(pos, time);
    // The teeth are far too small from the level's view: a close-up of the open mouth.
    ToolKit::MoveCameraTo({m_CameraPosition, m_CameraRotation, m_CameraFov}, *this);
    TweenLevelLights();
}

void FlossController::OnFirstRun() {
    ToolKit::SetTutorial(Const::TUT_17);
    CountMorsels();
    // Nothing to floss: the level goes on rather than wait for ever.
    if (countMeat == 0) NotifyIfDone();
    const std::string where = "FlossController on \"" + Object().Name() + "\": ";
    m_Anim = GetComponent<wag::ClipPlayer>();
    if (!m_Anim)
        wag::Log::Error(where + "no ClipPlayer for the clip \"" + CLIP + "\"");
    else if (!AnimState())
        wag::Log::Error(where + "its ClipPlayer has no clip \"" + CLIP + "\" (m_Clip)");
    lean = GetComponent<wag::DragMover>();
    if (!lean) wag::Log::Error(where + "no DragMover to drag it with");
    levelExtend = GetEngine().FindObjectOfType<LevelExtend>();
    if (const LevelExtend* extend = levelExtend.Get())
        cam = extend->Object().GetComponentInChildren<wag::Camera>();
}

void FlossController::CountMorsels() {
    // A morsel the floss could never snap to would leave the task open for ever: it is named and
    // left out of the count.
    countMeat = 0;
    for (wag::SceneObject* o : GetEngine().FindAllWithTag(Meat::TAG)) {
        if (!o->GetComponent<wag::Collider>())
            wag::Log::Error("Floss: \"" + o->Name() + "\" is tagged \"Meat\" but has no collider");
        else if (const Meat* m = o->GetComponentInParent<Meat>(); !m)
            wag::Log::Error("Floss: \"" + o->Name() + "\" is tagged \"Meat\" but has no Meat above it");
        else if (m->flossPos()) // one without says so itself
            ++countMeat;
    }
    if (countMeat == 0) wag::Log::Error("Floss: the level has no morsel tagged \"Meat\"");
}

void FlossController::Take(wag::Component& other) {
    wag::SceneObject& hit = other.Object();
    // One morsel at a time: the snap and the flossing keep the floss in its gap.
    if (done || m_flossing || !hit.CompareTag(Meat::TAG)) return;
    Meat* found = hit.GetComponentInParent<Meat>();
    const wag::SceneObject* gap = found ? found->flossPos().Get() : nullptr;
    if (!gap) return;       // named at the start
    hit.SetTag("Untagged"); // it cannot be entered twice
    meat = found;
    m_flossing = true;
    Move(gap->GetTransform().Position());
}

void FlossController::Move(glm::vec3 pos) {
    if (wag::DragMover* drag = lean.Get()) drag->SetEnabled(false);
    wag::Tweens::Move(GetTransform(), pos, SNAP_TIME).OnComplete(this, [this] {
        HapticManager::Vibrate();
        ToolKit::PlaySfx(SNAP_SFX);
        // Ready but still: only a stroke to the left runs it.
        if (wag::ClipPlayer* anim = m_Anim.Get(); anim && anim->Play(CLIP))
            if (wag::ClipState* state = AnimState()) state->speed = 0;
        m_State = true;
        ToolKit::SetTutorial(Const::TUT_17_2);
        const Meat* m = meat.Get();
        wag::Events::Emit("floss_snapped", {{"morsel", m ? m->Object().Name() : std::string()}});
    });
}

wag::ClipState* FlossController::AnimState() const {
    wag::ClipPlayer* anim = m_Anim.Get();
    return anim ? anim->State(CLIP) : nullptr;
}

float FlossController::AnimTime() const {
    // A play-once clip stops at its end; it then reads as rewound, ready for the next morsel.
    const wag::ClipState* state = AnimState();
    return state && state->enabled ? float(state->NormalizedTime()) : 0.0f;
}

void FlossController::OnFrame() {
    if (m_State) Applying();
}

void FlossController::Applying() {
    wag::ClipState* state = AnimState();
    const glm::vec2 finger = wag::Input::PointerPosition();
    switch (ToolKit::CurrentTouch()) {
    case ToolKit::Touch::Press:
        m_MousePosition = finger;
        break;
    case ToolKit::Touch::Held:
        // Only a finger that moved left since the last frame runs the clip.
        if (state) state->speed = finger.x < m_MousePosition.x ? 1.0f : 0.0f;
        m_MousePosition = finger;
        if (Meat* m = meat.Get(); m && AnimTime() > 0) m->MoveToTarget(AnimTime());
        break;
    case ToolKit::Touch::Release:
        if (state) state->speed = 0;
        break;
    case ToolKit::Touch::None:
        break;
    }
    const float now = AnimTime();
    if (now == 0 && m_AnimNormalizedTime > 0) MorselOut();
    m_AnimNormalizedTime = now;
}

void FlossController::MorselOut() {
    if (wag::DragMover* drag = lean.Get()) drag->SetEnabled(true);
    ++doneMeat;
    m_flossing = false;
    HapticManager::Vibrate();
    ToolKit::PlaySfx(SNAP_SFX);
    Meat* m = meat.Get();
    if (m) m->AddForce();
    wag::Events::Emit(
        "morsel_out",
        {{"morsel", m ? m->Object().Name() : std::string()}, {"done", doneMeat}, {"count", countMeat}});
    NotifyIfDone();
}
