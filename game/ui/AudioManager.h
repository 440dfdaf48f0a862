#pragma once
// The game's one sound owner: a music, an effects and a voice channel, clips loaded by name from
// three folders, and the three volumes kept in the store. The first manager survives every scene
// load; a later copy removes its whole object at once.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class AudioManager : public wag::Component {
public:
    using Clip = std::shared_ptr<wag::AudioClip>;

    // The template the boot instantiates.
    static constexpr const char* TEMPLATE_PATH = "AudioManager";

    static constexpr float DefaultBgmVolume = 1.0f;
    static constexpr float DefaultSfxVolume = 1.0f;
    static constexpr float DefaultVoiceVolume = 1.0f;
    static constexpr float DefaultBgmVolumeScale = 1.0f;
    static constexpr float DefaultSfxVolumeScale = 1.0f;
    static constexpr float DefaultVoiceVolumeScale = 1.0f;
    static constexpr const char* PREF_SFX_VOLUME = "SFX_VOLUME";
    static constexpr const char* PREF_BGM_VOLUME = "BGM_VOLUME";
    static constexpr const char* PREF_VOICE_VOLUME = "VOICE_VOLUME";

    std::string m_BgmPath = "Sounds/Bgm";
    std::string m_SfxPath = "Sounds/Sfx";
    std::string m_VoicePath = "Sounds/Voice";
    std::string m_ButtonTapSfx = "sfx_button_tap";
    wag::Ref<wag::AudioSource> m_BgmSource;
    wag::Ref<wag::AudioSource> m_SfxSource;
    wag::Ref<wag::AudioSource> m_VoiceSource;
    // Keyed by the bare clip name, shared by effects and voice; a name that failed keeps an empty entry.
    std::map<std::string, Clip> m_AudioDict;
    bool m_PauseBgm = false;

    // The registered manager of this run, or none.
    static AudioManager* instance();
    // Makes the manager from its template (the caller checks instance() first); none when it fails.
    static AudioManager* CreateFromTemplate();

    // Read from the store on first use in a run, then kept.
    static float BgmVolume();
    static float SfxVolume();
    static float VoiceVolume();
    // The music level applies at once; the others from the next sound.
    static void SetBgmVolume(float value);
    static void SetSfxVolume(float value);
    static void SetVoiceVolume(float value);
    // The scale the last PlayBgm was given.
    static float bgmVolumeScale();
    // Writes the three volumes and flushes the store.
    static void Save();

    const std::string& sfxPath() const { return m_SfxPath; }
    const std::string& bgmPath() const { return m_BgmPath; }
    const std::string& voicePath() const { return m_VoicePath; }
    wag::AudioSource* voiceSource() const { return m_VoiceSource.Get(); }

    void PlaySfx(const std::string& audioName, float volumeScale = 1.0f, bool oneShot = true,
                 bool isLoop = false);
    // One of the names, picked at random, as a one-shot; an empty list plays nothing.
    void PlaySfx(const std::vector<std::string>& audioNames, float volumeScale = 1.0f);
    void PlaySfx(const std::vector<Clip>& audioClips, float volumeScale = 1.0f);
    // A clip object as a one-shot, past the cache and without touching the channel's volume.
    void PlaySfx(const Clip& audioClip, float volumeScale = 1.0f);
    void PlayButtonTapSfx();
    void StopSfx();
    // Seconds of a cached clip; 0 for a name never cached (or one that failed).
    float GetLength(const std::string& audioName) const;

    // Plays once on the voice channel and returns the clip's length.
    float PlayVoice(const Clip& audioClip, float volumeScale = 1.0f);
    void PlayVoice(const std::string& audioName, float volumeScale = 1.0f, bool playOneShot = true);
    void SetVoicePitch(float pitch);

    void PlayBgm(const std::string& audioName, float volumeScale = 1.0f);
    void StopBgm(bool clearClip = false);
    void pauseBgm(bool pause);

    void CacheClip(const std::string& path, const std::string& audioName);
    void CacheClip(const Clip& clip, const std::string& audioName);
    void CacheSfx(const std::vector<std::string>& audioNames);
    void CacheSfx(const std::string& audioName);
    void ClearCacheClip(const std::string& audioName, bool unloadClip);
    void ClearCacheClip();

protected:
    void OnCreate() override;

private:
    static void ApplyBgmVolume();
};
