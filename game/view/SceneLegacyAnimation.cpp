/*
 * Show and Hide pick a clip through PlayAnimation, which resets the run state. From then on
 * OnFrame drives AnimationUpdate, which adds scaled real time to m_AccumTime, writes it to the
 * clip as a normalized position and samples the pose. Reaching the end takes two frames: one shows
 * the last pose and sets m_IsEndAnim, the next disables the clip and reports OnShown or OnHidden.
 * With no player or no such clip, the report comes at once, inside Show or Hide itself.
 */
#include "game/view/SceneLegacyAnimation.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Clock.h"
#include "game/view/Manager.h"

namespace Lumo::View {

wag::ClipPlayer* SceneLegacyAnimation::Player() {
    if (!m_Animation) {
        m_Animation = Object().GetComponent<wag::ClipPlayer>();
        // The clips run on this component's real-time clock, never on the player's game clock.
        if (wag::ClipPlayer* player = m_Animation.Get()) player->SetEnabled(false);
    }
    return m_Animation.Get();
}

wag::ClipState* SceneLegacyAnimation::Current() {
    wag::ClipPlayer* player = Player();
    return player && !m_CurrClipName.empty() ? player->State(m_CurrClipName) : nullptr;
}

void SceneLegacyAnimation::OnCreate() {
    m_TimeAtLastFrame = m_TimeAtCurrentFrame = wag::Time::RealTime();
    wag::ClipPlayer* player = Player();
    const float duration = Manager::SceneAnimationDuration();
    if (!player || duration <= 0) return;
    for (const std::string* name : {&m_ShowAnimName, &m_HideAnimName})
        if (wag::ClipState* state = player->State(*name))
            state->speed = float(state->Length() / double(duration));
}

void SceneLegacyAnimation::HideBeforeShowing() {
    wag::ClipPlayer* player = Player();
    wag::ClipState* state = player ? player->State(m_ShowAnimName) : nullptr;
    if (!state) return;
    // The scene takes the show clip's first pose, and the clip is left stopped.
    state->enabled = true;
    state->time = 0;
    player->Sample();
    state->enabled = false;
}

void SceneLegacyAnimation::Show() {
    if (wag::ClipPlayer* player = Player())
        PlayAnimation(*player, m_ShowAnimName);
    else
        OnShown();
}

void SceneLegacyAnimation::Hide() {
    if (wag::ClipPlayer* player = Player())
        PlayAnimation(*player, m_HideAnimName);
    else
        OnHidden();
}

void SceneLegacyAnimation::PlayAnimation(wag::ClipPlayer& anim, const std::string& clip) {
    wag::ClipState* state = anim.State(clip);
    if (!state) {
        // A scene without that clip still comes and goes.
        if (clip == m_ShowAnimName)
            OnShown();
        else
            OnHidden();
        return;
    }
    // Clips cut off midway are disabled too, so the next Sample does not mix their pose into the
    // new one.
    for (const auto& other : anim.States())
        other->enabled = false;
    m_AccumTime = 0;
    m_CurrClipName = clip;
    state->weight = 1;
    state->wrap = wag::WrapMode::Once;
    state->SetNormalizedTime(0);
    state->enabled = true;
    m_IsPlayingLegacyAnim = true;
    m_IsEndAnim = false;
}

void SceneLegacyAnimation::OnFrame() {
    SceneAnimation::OnFrame();
    AnimationUpdate();
}

void SceneLegacyAnimation::AnimationUpdate() {
    // The clock moves on even when no clip plays; otherwise the first delta of a new clip would
    // hold all the idle time before it and skip the clip ahead.
    m_TimeAtCurrentFrame = wag::Time::RealTime();
    m_DeltaTime = float(m_TimeAtCurrentFrame - m_TimeAtLastFrame);
    m_TimeAtLastFrame = m_TimeAtCurrentFrame;
    if (!m_IsPlayingLegacyAnim) return;
    wag::ClipState* state = Current();
    if (!state) {
        m_IsPlayingLegacyAnim = false;
        return;
    }
    if (m_IsEndAnim) {
        // The frame after the clip reached its end: the end pose has been drawn once.
        state->enabled = false;
        // Cleared before the callback, so a callback that starts another clip keeps the flag
        // PlayAnimation sets.
        m_IsPlayingLegacyAnim = false;
        if (m_CurrClipName == m_ShowAnimName)
            OnShown();
        else if (m_CurrClipName == m_HideAnimName)
            OnHidden();
        return;
    }
    const float length = float(state->Length());
    m_AccumTime += m_DeltaTime * state->speed;
    if (m_AccumTime >= length) {
        m_AccumTime = length;
        m_IsEndAnim = true;
    }
    // At length 0.5 and speed 2, a 0.016 s frame adds 0.032 and moves the clip by 0.064. A clip of
    // zero length goes straight to its end instead of dividing by zero.
    state->SetNormalizedTime(length > 0 ? m_AccumTime / length : 1.0);
    if (wag::ClipPlayer* player = Player()) player->Sample();
}

} // namespace Lumo::View
