/*
 * Carries a scene object's audio settings to the one voice it owns. The public fields can be
 * changed without the voice hearing of it, so Play and PlayOneShot first copy them over through
 * ApplySettings, while the volume and pitch setters write to both at once. OnCreate makes sure a
 * device is open or planned, and OnDisable stops whatever still sounds.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioService.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Resources.h"

namespace wag {

void AudioSource::OnCreate() {
    // Voices only advance while the service runs. An app that opened no device (the headless runner)
    // gets the default silent one, the same way for a recorded session and its replay; one that
    // planned a real open keeps its plan.
    AudioService& service = GetEngine().Service<AudioService>();
    if (!AudioDevice::IsOpen() && !AudioDevice::IsOpenPlanned()) service.Open(AudioMode::Silent);
}

void AudioSource::OnEnable() {
    if (m_PlayOnEnable) Play();
}

void AudioSource::OnDisable() {
    m_voice.Stop();
}

std::shared_ptr<AudioClip> AudioSource::Clip() {
    // The flag, not the pointer, tells whether the clip was settled: a failed load is not repeated
    // on each play, and SetClip(nullptr) stays null instead of falling back to m_Clip.
    if (!m_clipSet) {
        m_clipSet = true;
        m_clip = m_Clip.Get();
    }
    return m_clip;
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    m_clip = std::move(clip);
    m_clipSet = true;
}

void AudioSource::ApplySettings() {
    m_voice.SetLoop(m_Loop);
    m_voice.SetVolume(m_Volume);
    m_voice.SetPitch(m_Pitch);
    if (m_voice.Channel() != m_Channel) m_voice.SetChannel(m_Channel);
}

void AudioSource::Play() {
    ApplySettings();
    // With a null clip the voice still ends the clip sound in progress, then starts nothing.
    m_voice.SetClip(Clip());
    m_voice.Play();
}

void AudioSource::Pause() {
    m_voice.Pause();
}
void AudioSource::UnPause() {
    m_voice.Resume();
}
void AudioSource::Stop() {
    m_voice.Stop();
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    if (!clip) return;
    ApplySettings();
    m_voice.PlayOneShot(clip, volumeScale);
}

void AudioSource::SetVolume(float volume) {
    // The field must change too, or the next ApplySettings would bring the old volume back.
    m_Volume = volume;
    m_voice.SetVolume(volume);
}

void AudioSource::SetPitch(float pitch) {
    m_Pitch = pitch;
    m_voice.SetPitch(pitch);
}

std::shared_ptr<AudioClip> LoadAudioClipResource(const std::string& path) {
    const auto file = Resources::FindWithAny(path, AudioClip::ASSET_EXTENSIONS);
    if (!file) {
        Log::Error("audioclip not found " + path);
        return nullptr;
    }
    return AudioDevice::LoadClip(file->string());
}

void RegisterAudioTypes() {
    AssetRef<AudioClip>::Loader() = [](const std::string& path) { return LoadAudioClipResource(path); };
    // Action looks operations up by these names, so templates that call one depend on its
    // spelling.
    TypeRegistry::Register<AudioSource>("AudioSource")
        .Field("m_Clip", &AudioSource::m_Clip)
        .Field("m_Loop", &AudioSource::m_Loop)
        .Field("m_Volume", &AudioSource::m_Volume)
        .Field("m_Pitch", &AudioSource::m_Pitch)
        .Field("m_PlayOnEnable", &AudioSource::m_PlayOnEnable)
        .Field("m_Channel", &AudioSource::m_Channel)
        .Operation("Play", &AudioSource::Play)
        .Operation("Pause", &AudioSource::Pause)
        .Operation("UnPause", &AudioSource::UnPause)
        .Operation("Stop", &AudioSource::Stop);
}

} // namespace wag
