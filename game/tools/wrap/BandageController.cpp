/*
 * Takes the roll through three states. Contact with the target starts the snap tween, whose end
 * calls Snapped and moves the state to APPLYING_BANDAGE; from then on OnFrame hands the finger to
 * WrapKit::Drive until the clip has made one pass.
 */
#include "game/tools/wrap/BandageController.h"

#include "engine/core/Events.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "game/app/Const.h"
#include "game/ui/HapticManager.h"

void BandageController::OnFirstRun() {
    m_Anim = WrapKit::FindClip(Object(), CLIP);
    WrapKit::CheckTarget(*this, TARGET);
    ToolKit::SetTutorial(Const::TUT_9);
}

void BandageController::UseTool(glm::vec3, float) {
    WrapKit::CloseUp(*this, SPOT);
}

void BandageController::PlayAnim(float speed, float startNormalizedTime) {
    m_Anim.Play(speed, startNormalizedTime);
}

void BandageController::OnTriggerEnter(wag::Component& other) {
    // The state stays DRAGING_BANDAGE until the tween arrives, so strokes made during the snap do
    // not wind the clip.
    if (m_State != State::DRAGING_BANDAGE || !other.CompareTag(TARGET)) return;
    WrapKit::Snap(*this, TARGET, other.Object(), SNAP_TIME, [this] { Snapped(); });
    // The winding runs back from its end while the cover hides it.
    PlayAnim(-1, 1);
    if (wag::SceneObject* cover = m_Cover.Get()) cover->SetActive(true);
    wag::Events::Emit("bandage_snapped", {});
}

void BandageController::Snapped() {
    // Parks the clip at its start with speed 0. Drive reports a pass only after it has seen a time
    // above 0, so resting here does not finish the task.
    PlayAnim(0, 0);
    m_State = State::APPLYING_BANDAGE;
    ToolKit::SetTutorial(Const::TUT_9_2);
    if (wag::SceneObject* cover = m_Cover.Get()) {
        wag::Transform& t = cover->GetTransform();
        glm::vec3 away = t.LocalPosition();
        away.z = COVER_Z;
        wag::Tweens::MoveLocal(t, away, COVER_TIME).SetEase(wag::Ease::OutQuad).SetOwner(this);
    }
}

void BandageController::OnFrame() {
    if (m_State == State::APPLYING_BANDAGE) ApplyingBandage();
}

void BandageController::ApplyingBandage() {
    if (!WrapKit::Drive(m_Anim, ToolKit::CurrentTouch(), wag::Input::PointerPosition(), WrapKit::Way::Left,
                        1.0f, m_MousePosition, m_AnimNormalizedTime))
        return;
    // Leaving APPLYING_BANDAGE stops OnFrame from driving the clip, so the vibration and the event
    // come once.
    m_State = State::DONE;
    HapticManager::Vibrate();
    wag::Events::Emit("bandage_wound", {});
    NotifyIfDone();
}
