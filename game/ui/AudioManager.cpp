/*
 * Plays music, effects and voices through three sources. Volumes and the reference to the manager
 * live in a record outside the object, so the static getters and setters work before a manager
 * exists. Playing by name first puts the clip in the shared map, then multiplies the player's
 * volume, a default scale and the caller's scale. Music bypasses the map: it is loaded straight
 * into its source and unloaded when another piece replaces it. The setters change memory only, and
 * Save writes the values to the store.
 */
#include "game/ui/AudioManager.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/resources/Template.h"
#include "engine/store/Store.h"

namespace {

// What the design keeps in static fields lives for one run: one engine. A new engine (a restart,
// the next test) starts with volumes unread and no manager.
struct RunState {
    // Id of the engine this record belongs to; 0 is also used while no engine exists.
    uint64_t engine = 0;
    float bgmVolume = -1.0f;
    float sfxVolume = -1.0f;
    float voiceVolume = -1.0f;
    float bgmVolumeScale = 1.0f;
    wag::Ref<AudioManager> instance;
};

// Compares the current engine's id with the stored one on every call and clears the record when
// they differ. Going from engine 1 to engine 2 thus forgets the volumes, the music scale and the
// manager together. Go through this function rather than keeping values from it, or they may
// belong to an earlier run.
RunState& Run() {
    static RunState state;
    const wag::Engine* engine = wag::Engine::CurrentOrNull();
    const uint64_t id = engine ? engine->Id() : 0;
    if (state.engine != id) {
        state = RunState{};
        state.engine = id;
    }
    return state;
}

// -1 means not read yet; the store is asked at most once per volume per run.
float ReadVolume(float& field, const char* key, float def) {
    if (field == -1.0f) field = wag::Store::GetFloat(key, def);
    return field;
}

// Frees the clip at the audio device by its path, then releases the clip itself. Empty entries
// left by failed loads are skipped.
void Unload(const AudioManager::Clip& clip) {
    if (!clip) return;
    wag::AudioDevice::UnloadClip(clip->Path());
    clip->Release();
}

} // namespace

AudioManager* AudioManager::instance() {
    return Run().instance.Get();
}

AudioManager* AudioManager::CreateFromTemplate() {
    auto t = wag::Templates::Load(TEMPLATE_PATH);
    if (!t) return nullptr; // the load logged why; the game runs without sound
    wag::SceneObject* o = wag::Templates::Instantiate(*t);
    if (!o->GetComponent<AudioManager>())
        wag::Log::Error(std::string("AudioManager: the template ") + TEMPLATE_PATH +
                        " has no AudioManager component");
    // OnCreate is what registers the manager, so a template without the component gives null here.
    return instance();
}

void AudioManager::OnCreate() {
    RunState& run = Run();
    if (run.instance) {
        // A scene that brings its own copy keeps the first one, music and cache included.
        GetEngine().Destroy(&Object());
        return;
    }
    GetEngine().KeepAcrossLoads(&Object());
    run.instance = wag::Ref<AudioManager>(this);
}

float AudioManager::BgmVolume() {
    return ReadVolume(Run().bgmVolume, PREF_BGM_VOLUME, DefaultBgmVolume);
}
float AudioManager::SfxVolume() {
    return ReadVolume(Run().sfxVolume, PREF_SFX_VOLUME, DefaultSfxVolume);
}
float AudioManager::VoiceVolume() {
    return ReadVolume(Run().voiceVolume, PREF_VOICE_VOLUME, DefaultVoiceVolume);
}

void AudioManager::SetBgmVolume(float value) {
    // Kept even when there is no manager yet; PlayBgm picks the value up later.
    Run().bgmVolume = value;
    ApplyBgmVolume();
}
void AudioManager::SetSfxVolume(float value) {
    Run().sfxVolume = value;
}
void AudioManager::SetVoiceVolume(float value) {
    Run().voiceVolume = value;
}

float AudioManager::bgmVolumeScale() {
    return Run().bgmVolumeScale;
}

// A scale of 0.5 from the last PlayBgm, a volume of 0.8 and the default scale of 1 give 0.4.
void AudioManager::ApplyBgmVolume() {
    AudioManager* manager = instance();
    if (!manager) return;
    if (wag::AudioSource* bgm = manager->m_BgmSource.Get())
        bgm->SetVolume(bgmVolumeScale() * BgmVolume() * DefaultBgmVolumeScale);
}

void AudioManager::Save() {
    // The getters matter here: a volume nobody has asked for is still -1 in the record, and
    // writing the field directly would store that -1.
    wag::Store::SetFloat(PREF_BGM_VOLUME, BgmVolume());
    wag::Store::SetFloat(PREF_SFX_VOLUME, SfxVolume());
    wag::Store::SetFloat(PREF_VOICE_VOLUME, VoiceVolume());
    wag::Store::Save();
}

void AudioManager::PlaySfx(const std::string& audioName, float volumeScale, bool oneShot, bool isLoop) {
    // Done before the channel check, so the name is cached and GetLength can answer even when
    // there is no source.
    CacheClip(m_SfxPath, audioName);
    wag::AudioSource* sfx = m_SfxSource.Get();
    if (!sfx) return;
    const float v = SfxVolume() * DefaultSfxVolumeScale * volumeScale;
    sfx->SetVolume(v);
    // CacheClip has already made the entry, so this lookup adds nothing; the clip in it may be
    // empty.
    const Clip& clip = m_AudioDict[audioName];
    if (oneShot) {
        sfx->PlayOneShot(clip, v);
        return;
    }
    // One continuous effect at a time: this replaces whatever the channel held.
    sfx->SetLoop(isLoop);
    sfx->SetClip(clip);
    sfx->Play();
}

void AudioManager::PlaySfx(const std::vector<std::string>& audioNames, float volumeScale) {
    // An empty list would leave no valid index to pick.
    if (audioNames.empty()) return;
    PlaySfx(audioNames[size_t(wag::Random::RangeInt(0, int(audioNames.size())))], volumeScale, true, false);
}

void AudioManager::PlaySfx(const std::vector<Clip>& audioClips, float volumeScale) {
    if (audioClips.empty()) return;
    PlaySfx(audioClips[size_t(wag::Random::RangeInt(0, int(audioClips.size())))], volumeScale);
}

void AudioManager::PlaySfx(const Clip& audioClip, float volumeScale) {
    if (wag::AudioSource* sfx = m_SfxSource.Get())
        sfx->PlayOneShot(audioClip, SfxVolume() * DefaultSfxVolumeScale * volumeScale);
}

void AudioManager::PlayButtonTapSfx() {
    PlaySfx(m_ButtonTapSfx, 1.0f, true, false);
}

void AudioManager::StopSfx() {
    if (wag::AudioSource* sfx = m_SfxSource.Get()) sfx->Stop();
}

float AudioManager::GetLength(const std::string& audioName) const {
    // Only looks, never loads. PlayBgm does not fill this map, so playing a piece of music does
    // not make its length known here.
    const auto it = m_AudioDict.find(audioName);
    if (it == m_AudioDict.end() || !it->second) return 0.0f;
    return float(it->second->Length());
}

float AudioManager::PlayVoice(const Clip& audioClip, float volumeScale) {
    wag::AudioSource* voice = m_VoiceSource.Get();
    if (!voice) return 0.0f;
    const float v = VoiceVolume() * DefaultVoiceVolumeScale * volumeScale;
    voice->SetVolume(v);
    voice->PlayOneShot(audioClip, v);
    // This is the clip's own length; a pitch set through SetVoicePitch is not taken into account.
    return audioClip ? float(audioClip->Length()) : 0.0f;
}

void AudioManager::PlayVoice(const std::string& audioName, float volumeScale, bool playOneShot) {
    // Effects and voices share the map. If the name was already cached from the effects folder,
    // that clip is played and the voice folder is not searched.
    CacheClip(m_VoicePath, audioName);
    wag::AudioSource* voice = m_VoiceSource.Get();
    if (!voice) return;
    const float v = VoiceVolume() * DefaultVoiceVolumeScale * volumeScale;
    voice->SetVolume(v);
    const Clip& clip = m_AudioDict[audioName];
    if (playOneShot) {
        voice->PlayOneShot(clip, v);
        return;
    }
    voice->SetClip(clip);
    voice->Play();
}

void AudioManager::SetVoicePitch(float pitch) {
    if (wag::AudioSource* voice = m_VoiceSource.Get()) voice->SetPitch(pitch);
}

void AudioManager::PlayBgm(const std::string& audioName, float volumeScale) {
    // Stored before the channel check, so that later volume changes are multiplied by the same
    // scale.
    Run().bgmVolumeScale = volumeScale;
    wag::AudioSource* bgm = m_BgmSource.Get();
    if (!bgm) return;
    bgm->SetVolume(bgmVolumeScale() * BgmVolume() * DefaultBgmVolumeScale);
    if (const Clip held = bgm->Clip()) {
        // The volume above has already been updated, so asking for the same piece with another
        // scale only changes its loudness.
        if (held->Name() == audioName) {
            // The same music goes on where it is; a stopped one starts again without a reload.
            if (!bgm->IsPlaying()) bgm->Play();
            return;
        }
        StopBgm(true);
    }
    // Music skips the clip cache: only one piece is held at a time. The loop flag is the channel's.
    bgm->SetClip(wag::LoadAudioClipResource(m_BgmPath + "/" + audioName));
    bgm->Play();
}

void AudioManager::StopBgm(bool clearClip) {
    wag::AudioSource* bgm = m_BgmSource.Get();
    if (!bgm) return;
    // The channel is stopped before its clip is unloaded, so it is not playing data that is being
    // freed.
    if (bgm->IsPlaying()) bgm->Stop();
    if (!clearClip) return;
    if (const Clip held = bgm->Clip()) {
        Unload(held);
        bgm->SetClip(nullptr);
    }
}

void AudioManager::pauseBgm(bool pause) {
    // The flag is recorded even when there is no music source.
    m_PauseBgm = pause;
    wag::AudioSource* bgm = m_BgmSource.Get();
    if (!bgm) return;
    if (pause)
        bgm->Pause();
    else
        bgm->UnPause();
}

void AudioManager::CacheClip(const std::string& path, const std::string& audioName) {
    // The first entry for a name wins, even an empty one. A failed name is tried again only after
    // ClearCacheClip has removed it.
    if (m_AudioDict.contains(audioName)) return;
    // The loader logs "audioclip not found <path>" (or why the file would not load) once; the empty
    // entry keeps later plays of the name silent and unlogged.
    m_AudioDict.emplace(audioName, wag::LoadAudioClipResource(path + "/" + audioName));
}

void AudioManager::CacheClip(const Clip& clip, const std::string& audioName) {
    // A clip handed in for a name that is already cached is ignored, not swapped in.
    if (m_AudioDict.contains(audioName)) return;
    m_AudioDict.emplace(audioName, clip);
}

void AudioManager::CacheSfx(const std::vector<std::string>& audioNames) {
    for (const std::string& name : audioNames)
        CacheSfx(name);
}

void AudioManager::CacheSfx(const std::string& audioName) {
    CacheClip(m_SfxPath, audioName);
}

void AudioManager::ClearCacheClip(const std::string& audioName, bool unloadClip) {
    const auto it = m_AudioDict.find(audioName);
    if (it == m_AudioDict.end()) return;
    // Must come before the erase, which destroys the entry the iterator points to. Without
    // unloadClip the map only gives up its share of the clip.
    if (unloadClip) Unload(it->second);
    m_AudioDict.erase(it);
}

// Empties effects and voices together, since both live in this map. The piece PlayBgm loaded is
// held by its source and stays.
void AudioManager::ClearCacheClip() {
    for (auto& [name, clip] : m_AudioDict)
        Unload(clip);
    m_AudioDict.clear();
}
