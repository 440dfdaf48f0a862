/*
 * Ties one tween to a component's life: enabling may start it, disabling stops it, and completion
 * runs the configured actions. The subclasses' Make creates the tween for a move or a path, and
 * Play adds the shared ease, delay, loops and clock.
 */
#include "engine/tween/TweenPlayer.h"

namespace wag {

void TweenPlayer::Play() {
    // Ends the previous run before its handle is overwritten, since afterwards this player could
    // no longer stop it.
    Stop();
    // Owned by this component: a destroyed player never runs its actions, so [this] is safe.
    m_tween = Make()
                  .SetEase(m_Ease)
                  .SetDelay(m_Delay)
                  .SetLoops(m_Loops, m_LoopMode)
                  .SetRealTime(m_RealTime)
                  .OnComplete(this, [this] { RunActions(m_OnComplete); });
}

void TweenPlayer::Stop() {
    m_tween.Kill();
    m_tween = {};
}

void TweenPlayer::Complete() {
    m_tween.Kill(true);
}

void TweenPlayer::OnEnable() {
    if (m_PlayOnEnable) Play();
}

void TweenPlayer::OnDisable() {
    Stop();
}

TweenHandle TweenMove::Make() {
    Transform& t = GetTransform();
    return m_Local ? Tweens::MoveLocal(t, m_End, m_Duration) : Tweens::Move(t, m_End, m_Duration);
}

TweenHandle TweenPath::Make() {
    Transform& t = GetTransform();
    return m_Local ? Tweens::PathLocal(t, m_Points, m_Duration, m_PathKind)
                   : Tweens::Path(t, m_Points, m_Duration, m_PathKind);
}

} // namespace wag
