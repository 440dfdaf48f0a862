/*
 * Keeps a pet's pose, its animation and its repeating sound in step. Taking a pose stores the
 * state and plays the matching clip, and the frame update reads that state to pick the sound once
 * the countdown passes its limit. Sounds also need canSound, which the home screen switches from
 * outside.
 */
#include "game/home/camera/BasePet.h"

#include "engine/anim/StateMachine.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Clock.h"
#include "engine/core/Events.h"
#include "game/app/Static.h"
#include "game/ui/AudioManager.h"

void BasePet::OnFirstRun() {
    if (!m_AudioSource) m_AudioSource = GetComponent<wag::AudioSource>();
    m_HappyAudioClip = Static::GetAudioClip(m_SfxHappyName);
    m_SadAudioClip = Static::GetAudioClip(m_SfxSadName);
}

void BasePet::OnFrame() {
    // A pose and the home screen's go-ahead are both needed; until then the countdown holds.
    if (m_State == State::NONE || !canSound) return;
    m_Countdown += float(wag::Time::Delta());
    const bool happy = m_State == State::HAPPY;
    // The countdown starts at 2 and the limit is 3, so the first sound comes about one second
    // after the go-ahead and later ones about three seconds apart.
    if (m_Countdown > (happy ? HAPPY_COOLDOWN_SFX : SAD_COOLDOWN_SFX)) {
        m_Countdown = 0;
        if (happy)
            HappySfx();
        else
            SadSfx();
    }
}

// Looked up on demand, because the home screen calls Sad() right after creating the pet and cannot
// wait for a first frame.
wag::StateMachine* BasePet::Animator() {
    if (!m_Animator) m_Animator = Object().GetComponentInChildren<wag::StateMachine>(true);
    return m_Animator.Get();
}

void BasePet::Happy() {
    Pose(State::HAPPY);
}

void BasePet::Sad() {
    Pose(State::SAD);
}

void BasePet::Pose(State state) {
    m_State = state;
    wag::StateMachine* animator = Animator();
    if (state == State::SAD && animator) {
        // The droop lives on the animated body, so the clip's own moves play on top of it.
        wag::Transform& body = animator->GetTransform();
        body.SetLocalPosition(m_SadOffset);
        body.SetLocalEulerAngles(m_SadOffsetRotation);
    }
    if (animator) animator->Play(state == State::HAPPY ? HAPPY_ANIM_NAME : SAD_ANIM_NAME);
    wag::Events::Emit("pet_pose", {{"pet", Name()}, {"pose", state == State::HAPPY ? "happy" : "sad"}});
}

void BasePet::HappySfx() {
    PlayClip(m_HappyAudioClip);
}

void BasePet::SadSfx() {
    PlayClip(m_SadAudioClip);
}

void BasePet::PlayClip(const std::shared_ptr<wag::AudioClip>& clip) {
    wag::AudioSource* source = m_AudioSource.Get();
    if (!source || !clip) return;
    // The pet's voice follows the player's effects volume.
    if (m_BaseVolume < 0) m_BaseVolume = source->m_Volume;
    source->SetVolume(m_BaseVolume * AudioManager::SfxVolume());
    source->SetClip(clip);
    source->Play();
}
