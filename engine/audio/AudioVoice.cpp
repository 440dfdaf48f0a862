/*
 * Keeps one list entry for each sound in progress, the clip's and the one-shots', each holding a
 * mixer channel until it ends. Play and PlayOneShot both go through Start, which takes the
 * channel, starts the mixer in real mode, adds the entry and emits the event. Update then moves
 * the positions on and drops entries that Ended reports: in real mode the mixer decides that, in
 * silent mode the position does. End is the one way out of the list, so channels go back there.
 */
#include "engine/audio/AudioVoice.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Events.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

#include <algorithm>
#include <cmath>

namespace wag {
namespace {
// Float sums of frame times land a hair short of the clip's end.
constexpr double TIME_SLACK = 1e-9;

bool Real() {
    return AudioDevice::Mode() == AudioMode::Real;
}

// Event values read cleanly in logs: 0.3, not 0.30000001192.
double Rounded(double v) {
    return std::round(v * 10000.0) / 10000.0;
}

// A clip from the content shows by its path inside it, so a log reads the same wherever the game
// is installed.
std::string ShownPath(const std::string& path) {
    std::string root = Resources::Root().string();
    while (root.size() > 1 && root.back() == '/')
        root.pop_back();
    // With the root "/game/data", "/game/data/sfx/a.wav" shows as "sfx/a.wav". The test for the
    // slash leaves "/game/database/a.wav" whole, though it begins with the same letters.
    if (!root.empty() && path.size() > root.size() + 1 && path.compare(0, root.size(), root) == 0 &&
        path[root.size()] == '/')
        return path.substr(root.size() + 1);
    return path;
}
} // namespace

AudioVoice::AudioVoice() {
    AudioDevice::Register(this);
}

AudioVoice::~AudioVoice() {
    // Must come before Unregister, while the voice is still known to the device, so its channels
    // are given back.
    Stop();
    AudioDevice::Unregister(this);
}

void AudioVoice::SetVolume(float volume) {
    m_volume = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolumes();
}

void AudioVoice::SetPitch(float pitch) {
    m_pitch = std::clamp(pitch, MIN_PITCH, MAX_PITCH);
}

void AudioVoice::Play() {
    for (size_t i = m_sounds.size(); i-- > 0;)
        if (!m_sounds[i].oneShot) End(i);
    Start(m_clip, 1.0f, m_loop, false);
}

void AudioVoice::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    Start(clip, std::max(0.0f, volumeScale), false, true);
}

void AudioVoice::Start(const std::shared_ptr<AudioClip>& clip, float scale, bool loop, bool oneShot) {
    if (!clip || !clip->Loaded()) return;
    Sound sound{clip, AudioDevice::AcquireChannel(), scale, m_pitch, loop, oneShot, false, 0.0};
    if (Real()) {
        Mix_Chunk* chunk = clip->ChunkFor(sound.pitch);
        // Set before the sound starts, so it does not begin at the level the channel was left
        // with. Volume 0.5, scale 0.5 and master 1 give a gain of 0.25, which is 32 of the mixer's
        // 128.
        mix::Volume(sound.channel, int(std::lround(Gain(sound) * MIX_MAX_VOLUME)));
        // A loop count of -1 repeats until halted and 0 plays once; the last -1 sets no time
        // limit.
        if (!chunk || mix::PlayChannelTimed(sound.channel, chunk, loop ? -1 : 0, -1) < 0) {
            Log::Error("audio: cannot play " + clip->Path() + ": " + SDL_GetError());
            // No list entry owns the channel yet, so End would never return it.
            AudioDevice::ReleaseChannel(sound.channel);
            return;
        }
    }
    const float gain = Gain(sound);
    // Added before the event goes out, so the voice already counts the sound by then.
    m_sounds.push_back(std::move(sound));
    Json fields{{"clip", ShownPath(clip->Path())}, {"volume", Rounded(gain)}, {"loop", loop}};
    if (!m_channel.empty()) {
        fields["name"] = clip->Name();
        fields["channel"] = m_channel;
    }
    Events::Emit("sound_played", std::move(fields));
}

void AudioVoice::Pause() {
    for (auto& s : m_sounds) {
        if (s.paused) continue;
        s.paused = true;
        if (Real()) mix::Pause(s.channel);
    }
}

void AudioVoice::Resume() {
    for (auto& s : m_sounds) {
        if (!s.paused) continue;
        s.paused = false;
        if (Real()) mix::Resume(s.channel);
    }
}

void AudioVoice::Stop() {
    while (!m_sounds.empty())
        End(m_sounds.size() - 1);
}

bool AudioVoice::Ended(const Sound& s) const {
    // Unloading a clip ends its sounds, looping and paused ones included.
    if (!s.clip->Loaded()) return true;
    // Mix_Playing counts a paused channel as playing, so a pause is not taken for the end.
    if (Real()) return mix::Playing(s.channel) == 0;
    // Ten steps of 0.1 add up to 0.9999999999999999, which the slack accepts as the end of a
    // one-second clip.
    return !s.loop && s.position >= s.clip->Length() - TIME_SLACK;
}

bool AudioVoice::Sounding(const Sound& s) const {
    return !s.paused && !Ended(s);
}

bool AudioVoice::IsPlaying() const {
    return std::any_of(m_sounds.begin(), m_sounds.end(), [this](const Sound& s) { return Sounding(s); });
}

bool AudioVoice::IsPaused() const {
    return std::any_of(m_sounds.begin(), m_sounds.end(),
                       [this](const Sound& s) { return s.paused && !Ended(s); });
}

int AudioVoice::SoundCount() const {
    return int(m_sounds.size());
}

double AudioVoice::Time() const {
    // Play ends the previous clip sound first, so at most one entry here is not a one-shot.
    for (const auto& s : m_sounds)
        if (!s.oneShot && !Ended(s)) return s.position;
    return 0.0;
}

float AudioVoice::OutputVolume() const {
    return m_volume * AudioDevice::MasterVolume();
}

float AudioVoice::Gain(const Sound& s) const {
    return std::clamp(m_volume * s.scale * AudioDevice::MasterVolume(), 0.0f, 1.0f);
}

void AudioVoice::ApplyVolumes() {
    // Nothing sounding, nothing to tell the mixer: setting up a voice must not open a planned device.
    if (m_sounds.empty() || !Real()) return;
    for (const auto& s : m_sounds)
        mix::Volume(s.channel, int(std::lround(Gain(s) * MIX_MAX_VOLUME)));
}

void AudioVoice::Update(double dt) {
    // Runs backwards because End erases entry i: the entries still to visit keep their places. The
    // reference s is invalid after that call.
    for (size_t i = m_sounds.size(); i-- > 0;) {
        Sound& s = m_sounds[i];
        if (!s.paused && s.clip->Loaded()) {
            // Counts seconds of the clip, not of the clock: at pitch 2 a 3-second clip is through
            // after 1.5 seconds.
            s.position += dt * s.pitch;
            const double length = s.clip->Length();
            // A 2-second loop that reaches 2.1 goes on from 0.1. The length check keeps fmod from
            // dividing by zero, which would make the position NaN.
            if (s.loop && length > 0) s.position = std::fmod(s.position, length);
        }
        if (Ended(s)) End(i);
    }
}

void AudioVoice::End(size_t index) {
    AudioDevice::ReleaseChannel(m_sounds[index].channel);
    m_sounds.erase(m_sounds.begin() + std::ptrdiff_t(index));
}

} // namespace wag
