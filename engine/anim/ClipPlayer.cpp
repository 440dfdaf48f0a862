/*
 * Keeps one state per clip name and, each frame, moves the enabled states forward, blends their
 * poses and fires the events they passed. The public calls that look up, start or stop clips go
 * through EnsureStates first, so clips named in the scene fields load on first use. Animate works
 * in a fixed order: advance and collect events, write the pose, switch off finished clips, then
 * call operations.
 */
#include "engine/anim/ClipPlayer.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace wag {

// With length 2, time 3 gives 1.5. A clip of zero length counts as complete once any time has
// passed.
double ClipState::NormalizedTime() const {
    const double len = Length();
    return len > 0 ? time / len : (time > 0 ? 1.0 : 0.0);
}

void ClipPlayer::EnsureStates() {
    // Fields set in code after the component was added are picked up on the next use.
    if (m_statesBuilt && m_Clip.Path() == m_seenDefault && m_Clips.size() == m_seenCount) return;
    // These are set before any AddClip below, because AddClip calls back into EnsureStates and
    // would otherwise recurse without end.
    m_statesBuilt = true;
    m_seenDefault = m_Clip.Path();
    m_seenCount = m_Clips.size();
    // Loads fail with their own error; such clips are just absent.
    if (auto clip = m_Clip.Get()) {
        // A state already holding this name is kept, so a clip added in code is not replaced by
        // the scene's.
        if (!Find(clip->Name())) AddClip(clip);
        m_default = Find(clip->Name());
    }
    for (const auto& ref : m_Clips)
        if (auto clip = ref.Get())
            if (!Find(clip->Name())) AddClip(clip);
}

ClipState* ClipPlayer::Find(std::string_view name) const {
    for (const auto& s : m_states)
        if (s->m_name == name) return s.get();
    return nullptr;
}

void ClipPlayer::AddClip(std::shared_ptr<const AnimationClip> clip, std::string name) {
    if (!clip) return;
    // Scene clips get their states first, so the clip passed in replaces one of the same name
    // instead of being added before it.
    EnsureStates();
    if (name.empty()) name = clip->Name();
    ClipState* state = Find(name);
    if (!state) {
        m_states.push_back(std::make_unique<ClipState>());
        state = m_states.back().get();
        state->m_name = std::move(name);
    }
    state->m_clip = std::move(clip);
    state->wrap = m_WrapMode;
    // The binding recognises its clip by address alone, so it is reset along with the clip.
    state->m_binding = {};
    if (!m_default) m_default = state;
}

ClipState* ClipPlayer::State(std::string_view name) {
    EnsureStates();
    return Find(name);
}

ClipState* ClipPlayer::DefaultState() {
    EnsureStates();
    return m_default;
}

const std::vector<std::unique_ptr<ClipState>>& ClipPlayer::States() {
    EnsureStates();
    return m_states;
}

bool ClipPlayer::Play() {
    EnsureStates();
    if (!m_default) {
        Log::Error("clip player on \"" + Object().Name() + "\" has no default clip to play");
        return false;
    }
    return Play(m_default->m_name);
}

bool ClipPlayer::Play(std::string_view name) {
    ClipState* target = State(name);
    if (!target) {
        Log::Error("clip player on \"" + Object().Name() + "\" has no clip \"" + std::string(name) + "\"");
        return false;
    }
    // Only enabled states are rewound; a clip that finished by itself keeps its end time until it
    // is played again.
    for (const auto& s : m_states)
        if (s.get() != target && s->enabled) {
            s->enabled = false;
            s->time = 0;
        }
    if (!target->enabled) {
        target->enabled = true;
        target->time = 0;
        target->m_fresh = true;
    }
    return true;
}

void ClipPlayer::Stop() {
    EnsureStates();
    for (const auto& s : m_states) {
        s->enabled = false;
        s->time = 0;
    }
}

void ClipPlayer::Stop(std::string_view name) {
    if (ClipState* s = State(name)) {
        s->enabled = false;
        s->time = 0;
    }
}

bool ClipPlayer::IsPlaying() const {
    for (const auto& s : m_states)
        if (s->enabled) return true;
    return false;
}

bool ClipPlayer::IsPlaying(std::string_view name) const {
    const ClipState* s = Find(name);
    return s && s->enabled;
}

void ClipPlayer::Sample() {
    EnsureStates();
    m_mixer.Clear();
    for (const auto& s : m_states)
        if (s->enabled)
            s->m_binding.Sample(*s->m_clip, s->m_clip->LocalTime(s->time, s->wrap), s->weight, Object(),
                                m_mixer);
    // Nothing reaches the scene until here, so every enabled state has been blended in first.
    m_mixer.Apply();
}

void ClipPlayer::Animate(double dt) {
    EnsureStates();
    m_passed.clear();
    bool anyFinished = false;
    for (const auto& s : m_states) {
        if (!s->enabled) continue;
        const double from = s->time;
        const double step = dt * s->speed;
        s->time += step;
        const WrapMode wrap = s->EffectiveWrap();
        const double len = s->Length();
        // A clip of length 1 at 0.95 with a step of 0.1 reaches 1.05 and is set back to 1, so
        // events up to 1 still fire. The check below 0 ends a clip played backwards.
        if (wrap == WrapMode::Once && (s->time >= len || s->time < 0)) {
            s->time = std::clamp(s->time, 0.0, len);
            anyFinished = true;
        }
        // Events fire going forward only.
        if (step >= 0) s->m_clip->CollectEvents(from, s->time, s->m_fresh, wrap, m_passed);
        s->m_fresh = false;
    }
    m_firing.clear();
    AppendOperations(m_passed, m_firing);
    // The last frame of a play-once clip still shows its end pose; the pose then holds.
    Sample();
    // Switching off has to wait until after Sample, which skips disabled states and would lose the
    // end pose.
    if (anyFinished)
        for (const auto& s : m_states)
            if (s->enabled && s->EffectiveWrap() == WrapMode::Once &&
                (s->time >= s->Length() || (s->speed < 0 && s->time <= 0)))
                s->enabled = false;
    // Comes last because an operation may stop, restart or destroy this player.
    FireEvents(m_firing);
}

void ClipPlayer::OnEnable() {
    AnimatedComponent::OnEnable();
    if (!m_PlayAutomatically) return;
    EnsureStates();
    // Testing m_default here keeps a player without clips quiet, where Play() would log an error.
    if (m_default) Play(m_default->m_name);
}

} // namespace wag
