#pragma once
// A sound source on a scene object: its clip with loop, volume and pitch, plus overlapping one-shots.
// Every play raises the "sound_played" event, with a real device and silent alike.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioVoice.h"
#include "engine/core/Asset.h"
#include "engine/core/Component.h"

#include <memory>

namespace wag {

class AudioSource : public Component {
public:
    AssetRef<AudioClip> m_Clip;
    bool m_Loop = false;
    float m_Volume = 1;
    float m_Pitch = 1;
    bool m_PlayOnEnable = false;
    // Named channels show in "sound_played" (see AudioVoice::SetChannel).
    std::string m_Channel;

    // Starts the clip from its beginning (one-shots go on).
    void Play();
    void Pause();
    void UnPause();
    // Stops the clip and every one-shot.
    void Stop();
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1);
    void PlayOneShot(const AssetRef<AudioClip>& clip, float volumeScale = 1) {
        PlayOneShot(clip.Get(), volumeScale);
    }
    bool IsPlaying() const { return m_voice.IsPlaying(); }
    bool IsPaused() const { return m_voice.IsPaused(); }

    std::shared_ptr<AudioClip> Clip();
    void SetClip(std::shared_ptr<AudioClip> clip);
    // These apply at once to what is playing (pitch from the next play).
    void SetVolume(float volume);
    void SetPitch(float pitch);
    void SetLoop(bool loop) { m_Loop = loop; }
    const AudioVoice& Voice() const { return m_voice; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ApplySettings();

    AudioVoice m_voice;
    std::shared_ptr<AudioClip> m_clip;
    bool m_clipSet = false;
};

// Loads clips for AssetRef<AudioClip> fields: a resource path without ending, .wav or .ogg. A missing
// one logs "audioclip not found <path>".
std::shared_ptr<AudioClip> LoadAudioClipResource(const std::string& path);
// Registers AudioSource and the clip loader. Safe to call again.
void RegisterAudioTypes();

} // namespace wag
