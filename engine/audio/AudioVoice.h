#pragma once
// One sound source: a clip with loop, volume and pitch, plus any number of overlapping one-shots, each on
// a mixer channel of its own. Every play raises the "sound_played" event, in real and silent mode alike.
#include <memory>
#include <string>
#include <vector>

namespace wag {

class AudioClip;

class AudioVoice {
public:
    static constexpr float MIN_PITCH = 0.5f;
    static constexpr float MAX_PITCH = 2.0f;

    AudioVoice();
    ~AudioVoice();
    AudioVoice(const AudioVoice&) = delete;
    AudioVoice& operator=(const AudioVoice&) = delete;

    void SetClip(std::shared_ptr<AudioClip> clip) { m_clip = std::move(clip); }
    const std::shared_ptr<AudioClip>& Clip() const { return m_clip; }
    // Loop and pitch are taken when a sound starts; volume applies to sounds already playing too.
    void SetLoop(bool loop) { m_loop = loop; }
    bool Loop() const { return m_loop; }
    void SetVolume(float volume);
    float Volume() const { return m_volume; }
    void SetPitch(float pitch);
    float Pitch() const { return m_pitch; }
    // A named channel ("bgm", "sfx", ...) adds its name and the clip's to every "sound_played".
    void SetChannel(std::string channel) { m_channel = std::move(channel); }
    const std::string& Channel() const { return m_channel; }

    // Starts the voice's clip from its beginning, replacing the clip sound already playing (one-shots go
    // on). No clip, or an unloaded one, plays nothing.
    void Play();
    // Plays `clip` once beside whatever else plays, at Volume() x volumeScale.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);
    // Pause holds every sound of the voice where it is; Resume lets them go on.
    void Pause();
    void Resume();
    void Stop();

    // Whether any sound of the voice (its clip or a one-shot) is audible right now. A non-looping sound
    // ends after Length() / pitch seconds of device time.
    bool IsPlaying() const;
    bool IsPaused() const;
    // Sounds started and not yet ended, paused ones included.
    int SoundCount() const;
    // Seconds into the clip sound (advanced by AudioDevice::Update), 0 when it is not playing.
    double Time() const;
    // The level the clip sound plays at: Volume() x master volume.
    float OutputVolume() const;

private:
    friend class AudioDevice;
    struct Sound {
        std::shared_ptr<AudioClip> clip;
        int channel = -1;
        float scale = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
        bool oneShot = false;
        bool paused = false;
        double position = 0;
    };

    void Start(const std::shared_ptr<AudioClip>& clip, float scale, bool loop, bool oneShot);
    bool Sounding(const Sound& sound) const;
    bool Ended(const Sound& sound) const;
    float Gain(const Sound& sound) const;
    void ApplyVolumes();
    void Update(double dt);
    void End(size_t index);

    std::shared_ptr<AudioClip> m_clip;
    bool m_loop = false;
    float m_volume = 1.0f;
    float m_pitch = 1.0f;
    std::string m_channel;
    std::vector<Sound> m_sounds;
};

} // namespace wag
