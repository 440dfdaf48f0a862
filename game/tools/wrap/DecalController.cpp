/*
 * Runs the sticker from drag to finished task. Contact ends the outline's flicker and starts the
 * snap; Snapped then plays the peel and starts CoApply, which puts the decal on the pad and opens
 * the stroke phase. OnFrame drives the clip only in that phase, and a full pass ends it.
 */
#include "game/tools/wrap/DecalController.h"

#include "engine/core/Engine.h"
#include "engine/core/Events.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/app/Const.h"
#include "game/level/Level.h"
#include "game/tools/wrap/DecalLevel.h"
#include "game/ui/HapticManager.h"

DecalLevel* DecalController::decalLevel() {
    // The found level is kept; while none is found, each call searches again.
    if (!m_DecalLevel) m_DecalLevel = GetEngine().FindObjectOfType<DecalLevel>();
    return m_DecalLevel.Get();
}

void DecalController::OnFirstRun() {
    m_Anim = WrapKit::FindClip(Object(), CLIP);
    WrapKit::CheckTarget(*this, TARGET);
    ToolKit::SetTutorial(Const::TUT_14);
    if (DecalLevel* level = decalLevel())
        level->FlickerPad(true);
    else
        wag::Log::Error("\"" + Object().Name() +
                        "\": the level has no DecalLevel, so no outline shows the pad");
    // PutOnPad returns without a word when the material or the pad is missing, so both are checked
    // here, at the start, where the log can name the cause.
    if (!m_DecalMaterial.Get())
        wag::Log::Error("\"" + Object().Name() +
                        "\": m_DecalMaterial names no material, the pad will not change");
    const Level* level = GetEngine().FindObjectOfType<Level>();
    if (level && !level->PawPad())
        wag::Log::Error("\"" + Object().Name() + "\": Level " + std::to_string(level->Id()) +
                        " has no paw pad (m_PawPad) to put the decal on");
    // Speed 0 holds the sheet at 0.4 of its clip, the same point from which Snapped later runs it
    // backwards.
    PlayAnim(0, DEFAULT_CURVE);
}

void DecalController::UseTool(glm::vec3, float) {
    WrapKit::CloseUp(*this, SPOT);
}

void DecalController::PlayAnim(float speed, float startNormalizedTime) {
    m_Anim.Play(speed, startNormalizedTime);
}

void DecalController::OnTriggerEnter(wag::Component& other) {
    if (m_State != State::DRAGING_DECAL || !other.CompareTag(TARGET)) return;
    if (DecalLevel* level = decalLevel()) level->FlickerPad(false);
    WrapKit::Snap(*this, TARGET, other.Object(), SNAP_TIME, [this] { Snapped(); });
}

void DecalController::Snapped() {
    // The backing peels back from where the sheet rested.
    PlayAnim(-1, DEFAULT_CURVE);
    HapticManager::Vibrate();
    wag::Events::Emit("decal_snapped", {});
    StartRoutine(CoApply());
}

wag::Routine DecalController::CoApply() {
    // The wait is a fixed time and not tied to the clip's length; wherever the peel has got to,
    // the next step sets the clip to 0 for the strokes.
    co_await wag::WaitSeconds{PEEL_TIME};
    PlayAnim(0, 0);
    m_State = State::APPLYING_DECAL;
    ToolKit::SetTutorial(Const::TUT_14_2);
    // The pad gets the decal before the first stroke, not when the pass completes.
    PutOnPad();
}

void DecalController::PutOnPad() {
    const Level* level = GetEngine().FindObjectOfType<Level>();
    wag::MeshRenderer* pad = level ? level->PawPad() : nullptr;
    const std::shared_ptr<wag::Material> decal = m_DecalMaterial.Get();
    if (!pad || !decal) return;
    // The sticker comes first; being see-through it is drawn after the pad's own look, over it.
    const wag::Material own = pad->FirstMaterial();
    wag::AssetRef<wag::Material> ownRef =
        pad->m_Materials.empty() ? wag::AssetRef<wag::Material>{} : pad->m_Materials.front();
    // ownRef has to be copied out first, because this assignment replaces the list it was read
    // from. The asset references and the materials set below keep the same order, decal then own.
    pad->m_Materials = {m_DecalMaterial, ownRef};
    pad->SetMaterials({*decal, own});
}

void DecalController::OnFrame() {
    if (m_State == State::APPLYING_DECAL) ApplyingDecal();
}

void DecalController::ApplyingDecal() {
    // Only upward movement advances the clip, at 0.75 of normal speed: a clip of 3 seconds would
    // need 4 seconds of upward strokes.
    if (!WrapKit::Drive(m_Anim, ToolKit::CurrentTouch(), wag::Input::PointerPosition(), WrapKit::Way::Up,
                        APPLY_SPEED, m_MousePosition, m_AnimNormalizedTime))
        return;
    m_State = State::DONE;
    // Without a pivot the slide is skipped and the task still finishes.
    if (wag::SceneObject* pivot = m_Pivot.Get())
        wag::Tweens::MoveLocal(pivot->GetTransform(), PIVOT_AWAY, PIVOT_TIME).SetOwner(this);
    HapticManager::Vibrate();
    wag::Events::Emit("decal_applied", {});
    NotifyIfDone();
}
