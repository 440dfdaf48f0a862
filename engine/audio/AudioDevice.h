#pragma once
// The one audio output of the app, over SDL2_mixer (loaded by the first real open, see Mixer.h).
// Real mode mixes to the sound card (or SDL's dummy driver when there is none); silent mode opens no
// audio at all but keeps every voice's bookkeeping, so headless runs and tests see the same plays,
// lengths and events.
#include <memory>
#include <string>

namespace wag {

class AudioClip;
class AudioVoice;

enum class AudioMode { Real, Silent };

class AudioDevice {
public:
    // Returns the mode in effect: Real falls back to the dummy driver when the default one fails, and
    // to Silent when even that fails or the mixer library is missing. Opening again in another mode
    // closes first. When the default device fails after its driver started, the switch to the dummy
    // driver finishes on a worker thread (shutting a driver down can take a tenth of a second): Real
    // is returned at once, and whatever needs the device (Mode, DriverName, clips, voices) waits for
    // the switch first.
    static AudioMode Open(AudioMode mode);
    // Opens in `mode` later: at OpenAsPlanned or at the first call that needs the device (a clip,
    // a sound, Mode, DriverName), whichever comes first. Nothing plays before then, so nothing is
    // lost: asking for a sound opens the device at once. Open and Close drop the plan. A planned
    // open writes its lines (driver, fall-backs) to stderr past any log sink: the host's sound card
    // is no part of a session's log.
    static void PlanOpen(AudioMode mode);
    static bool IsOpenPlanned();
    // Opens now as planned; nothing without a plan.
    static void OpenAsPlanned();
    // Stops every voice and unloads every clip.
    static void Close();
    // False while an open is only planned.
    static bool IsOpen();
    // True while a Real open is still finishing on its worker; the next call that needs the device
    // waits for it (the frame update only takes it in once it is done).
    static bool OpenInProgress();
    static AudioMode Mode();
    // SDL's driver name in real mode ("pulseaudio", "dummy", "disk", ...); empty when silent.
    static const std::string& DriverName();

    // Scales every voice, 0..1.
    static void SetMasterVolume(float volume);
    static float MasterVolume();

    // Loads a WAV or OGG file once per path; a path without extension tries ".wav", then ".ogg".
    // Returns null and logs an error naming the path when it cannot be loaded (failures are not cached).
    static std::shared_ptr<AudioClip> LoadClip(const std::string& path);
    // Drops the clip from the cache and frees its data; holders keep an unloaded clip that plays nothing.
    static void UnloadClip(const std::string& path);
    static void UnloadAllClips();
    static bool IsCached(const std::string& path);

    // Called once per frame with real (unscaled) seconds: ends finished sounds and frees their channels.
    static void Update(double dt);
    // Mixer channels allocated so far; grows when more sounds play at once.
    static int ChannelCount();

private:
    friend class AudioVoice;
    static void Register(AudioVoice* voice);
    static void Unregister(AudioVoice* voice);
    // A free mixer channel (growing the pool when all are taken); opens silent mode on first use when
    // nothing opened the device.
    static int AcquireChannel();
    static void ReleaseChannel(int channel);
};

} // namespace wag
