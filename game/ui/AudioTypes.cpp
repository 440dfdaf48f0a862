/*
 * Binds the button sound and the audio manager to the type registry, so that the clip folders, the
 * three sources and the tap sound can be set by name.
 */
#include "game/ui/AudioTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/ui/AudioManager.h"
#include "game/ui/ButtonAudio.h"

void RegisterAudioGameTypes() {
    using wag::TypeRegistry::Register;
    Register<ButtonAudio>("ButtonAudio").Operation("Play", &ButtonAudio::Play);
    // The volumes are not among the fields: they are static and come from the store.
    Register<AudioManager>("AudioManager")
        .Field("m_BgmPath", &AudioManager::m_BgmPath)
        .Field("m_SfxPath", &AudioManager::m_SfxPath)
        .Field("m_VoicePath", &AudioManager::m_VoicePath)
        .Field("m_ButtonTapSfx", &AudioManager::m_ButtonTapSfx)
        .Field("m_BgmSource", &AudioManager::m_BgmSource)
        .Field("m_SfxSource", &AudioManager::m_SfxSource)
        .Field("m_VoiceSource", &AudioManager::m_VoiceSource)
        .Operation("PlayButtonTapSfx", &AudioManager::PlayButtonTapSfx)
        .Operation("StopSfx", &AudioManager::StopSfx)
        .Operation("ClearCacheClip", &AudioManager::ClearCacheClip);
}
