/*
 * Turns the bone from the finger's movement between frames, testing the angle against the target
 * once a frame. When it is close enough, Snap tweens it to its final angle, and the tween's end
 * plays the parent's animation and reports the bone to NanXuongController.
 */
#include "game/tools/xray/BreakBone.h"

#include "engine/anim/StateMachine.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "game/tools/xray/BreakBoneParent.h"
#include "game/tools/xray/NanXuongController.h"
#include "game/ui/HapticManager.h"

#include <algorithm>
#include <cmath>

void BreakBone::OnFirstRun() {
    m_anim = GetComponent<wag::StateMachine>();
    if (!m_anim) m_anim = Object().GetComponentInChildren<wag::StateMachine>(true);
}

void BreakBone::SetUp() {
    const glm::vec2 p = wag::Input::PointerPosition();
    m_PrevMousePosition = {p.x, p.y, 0};
}

void BreakBone::PlayOnce(const char* state) {
    wag::StateMachine* anim = m_anim.Get();
    // Called on every held or idle frame, so a state already playing is left alone; otherwise it
    // would restart each time.
    if (anim && anim->CurrentStateName() != state) anim->Play(state);
}

void BreakBone::OnFrame() {
    if (m_done) return;
    wag::Transform& t = GetTransform();
    const glm::vec3 euler = t.LocalEulerAngles();
    float a = euler.x; // 0..360, as the engine reads it back
    if (wag::Input::PointerDown()) {
        SetUp();
    } else if (wag::Input::PointerHeld()) {
        PlayOnce(TURN_STATE);
        const glm::vec2 p = wag::Input::PointerPosition();
        const float dx = p.x - m_PrevMousePosition.x;
        const float dy = p.y - m_PrevMousePosition.y;
        m_PrevMousePosition = {p.x, p.y, 0};
        float step = 0;
        // The axis with the larger movement decides the step, and a tie goes to the vertical one.
        // Moving 8 pixels across and 3 down gives a step of 8, or -8 with m_reveseDirX.
        if (std::abs(dx) > std::abs(dy))
            step = m_reveseDirX ? -dx : dx;
        else
            step = m_reveseDirY ? -dy : dy;
        // Brings the angle into -180..180 to match the signed limits. A reading of 350 becomes
        // -10; unwrapped, limits of -30 and 30 would clamp it to 30.
        if (a > 180) a -= 360;
        // The clamp comes before the step, so the frame that crosses a limit may pass it once.
        a = std::clamp(a, m_MinX, m_MaxX);
        // A 10-pixel move at speed 5 in a 0.02-second frame turns the bone by 1 degree.
        a += step * m_speed * float(wag::Time::Delta());
        t.SetLocalEulerAngles({a, euler.y, euler.z});
    } else {
        PlayOnce(REST_STATE);
    }
    if (std::abs(a - m_eulerXTarget) < m_complateValue) Snap();
}

void BreakBone::Snap() {
    // Set before the tween starts, so OnFrame neither turns the bone against it nor calls Snap
    // again.
    m_done = true;
    const glm::vec3 euler = GetTransform().LocalEulerAngles();
    wag::Tweens::RotateLocal(GetTransform(), {m_angleX, euler.y, euler.z}, SNAP_TIME)
        .OnComplete(this, [this] {
            HapticManager::Vibrate();
            wag::SceneObject* parent = Object().Parent();
            BreakBoneParent* group = parent ? parent->GetComponent<BreakBoneParent>() : nullptr;
            // Stays empty when the parent has no BreakBoneParent; the bone is still reported as
            // complete.
            wag::Ref<wag::StateMachine> groupAnim;
            if (group) {
                group->playAnim();
                groupAnim = group->m_anim;
            }
            PlayOnce(SET_STATE);
            if (NanXuongController* xray = GetEngine().FindObjectOfType<NanXuongController>())
                xray->CompleteBone(*this, groupAnim);
        });
}
