#include "engine/audio/AudioDevice.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioVoice.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/WavInfo.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <thread>
#include <unordered_map>
#include <vector>

namespace wag {
namespace {

constexpr int FREQUENCY = 44100;
constexpr int OUTPUT_CHANNELS = 2;
constexpr int CHUNK_FRAMES = 1024;
constexpr int INITIAL_MIXER_CHANNELS = 16;
// Clips whose length cannot be read without decoding (OGG in silent mode) count as this long.
constexpr double UNKNOWN_LENGTH = 1.0;

enum class MixerOpen { Opened, NoDriver, NoDevice };

// The switch to the dummy driver when the default device fails: SDL has to shut the failed driver
// down first, and ALSA's shutdown waits up to a tenth of a second for its device-watching thread. A
// worker does the switch so the first frame does not wait; whatever needs the device waits for the
// worker first (Settle), and nothing in the first frames does. Its outcome is only logged when it
// fails: a session log must not gain a line for when a background job happened to finish.
struct DummySwitch {
    std::thread worker;
    std::atomic<bool> done{false};
    bool ok = false;   // written by the worker before `done`
    std::string error; // ditto
};

// Set when the state below is destroyed at exit. Components kept in static tables (the type
// registry's prototypes) may still be destroyed after it; their voices then leave it alone.
bool g_stateGone = false;

struct DeviceState {
    bool open = false;
    AudioMode mode = AudioMode::Silent;
    std::string driver;
    float master = 1.0f;
    std::unordered_map<std::string, std::shared_ptr<AudioClip>> clips;
    std::vector<AudioVoice*> voices;
    std::vector<bool> channelInUse;
    std::unique_ptr<DummySwitch> pending;
    std::optional<AudioMode> planned; // PlanOpen's mode until the device opens

    ~DeviceState() {
        if (pending && pending->worker.joinable()) pending->worker.join();
        g_stateGone = true;
    }
};

DeviceState& State() {
    static DeviceState state;
    return state;
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// Opens SDL audio and the mixer on whatever driver SDL picks; the exact format keeps pitch resampling
// simple (SDL converts to the hardware's format itself). When only the device fails, SDL audio is
// left running on its driver for the caller to switch.
MixerOpen OpenMixer(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) {
        error = SDL_GetError();
        return MixerOpen::NoDriver;
    }
    if (mix::OpenAudioDevice(FREQUENCY, AUDIO_S16SYS, OUTPUT_CHANNELS, CHUNK_FRAMES, nullptr, 0) < 0) {
        error = SDL_GetError();
        return MixerOpen::NoDevice;
    }
    return MixerOpen::Opened;
}

bool OpenMixerOnDriver(const char* driver, std::string& error) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    const std::optional<std::string> previous = old ? std::optional<std::string>(old) : std::nullopt;
    setenv("SDL_AUDIODRIVER", driver, 1);
    const MixerOpen result = OpenMixer(error);
    if (result == MixerOpen::NoDevice) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // SDL reads the variable only while opening: leave the environment as we found it.
    if (previous)
        setenv("SDL_AUDIODRIVER", previous->c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
    return result == MixerOpen::Opened;
}

// Runs on the worker. SDL audio stays initialised throughout (the mixer would otherwise start the
// default driver again), so the driver is swapped underneath it: no environment is touched off the
// main thread.
void SwitchToDummy(DummySwitch& sw) {
    sw.ok = SDL_AudioInit("dummy") == 0 &&
            mix::OpenAudioDevice(FREQUENCY, AUDIO_S16SYS, OUTPUT_CHANNELS, CHUNK_FRAMES, nullptr, 0) == 0;
    if (!sw.ok) sw.error = SDL_GetError();
    sw.done.store(true, std::memory_order_release);
}

void FinishRealOpen(DeviceState& s) {
    if ((mix::Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
        Log::Message(std::string("audio: no OGG support: ") + SDL_GetError());
    mix::AllocateChannels(int(s.channelInUse.size()));
}

void RunSilent(DeviceState& s, const std::string& error) {
    Log::Error("audio: no audio device at all (" + error + "), running silent");
    s.mode = AudioMode::Silent;
    s.driver.clear();
}

// Waits for a pending switch to the dummy driver and takes its outcome. Main thread only.
void Settle() {
    auto& s = State();
    if (!s.pending) return;
    if (s.pending->worker.joinable()) s.pending->worker.join();
    const std::unique_ptr<DummySwitch> sw = std::move(s.pending);
    if (sw->ok) {
        FinishRealOpen(s);
        return;
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    RunSilent(s, sw->error);
}

// The file behind a clip path: as given, or with a known extension added.
std::optional<std::string> ResolveFile(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::is_regular_file(path, ec)) return path;
    for (const char* ext : {".wav", ".ogg", ".WAV", ".OGG"})
        if (fs::is_regular_file(path + ext, ec)) return path + ext;
    return std::nullopt;
}

std::shared_ptr<AudioClip> LoadRealClip(const std::string& path, const std::string& file, std::string name) {
    Mix_Chunk* chunk = mix::LoadWAV_RW(SDL_RWFromFile(file.c_str(), "rb"), 1);
    if (!chunk) {
        Log::Error("audio: cannot load clip " + path + ": " + SDL_GetError());
        return nullptr;
    }
    int freq = FREQUENCY, channels = OUTPUT_CHANNELS;
    Uint16 format = AUDIO_S16SYS;
    mix::QuerySpec(&freq, &format, &channels);
    const double bytesPerSecond = double(freq) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
    return std::make_shared<AudioClip>(path, std::move(name), chunk->alen / bytesPerSecond, true, chunk);
}

std::shared_ptr<AudioClip> LoadSilentClip(const std::string& path, const std::string& file,
                                          std::string name) {
    if (Lower(std::filesystem::path(file).extension().string()) == ".wav") {
        const auto length = ReadWavLength(file);
        if (!length) {
            Log::Error("audio: cannot load clip " + path + ": not a readable WAV file");
            return nullptr;
        }
        return std::make_shared<AudioClip>(path, std::move(name), *length, true, nullptr);
    }
    return std::make_shared<AudioClip>(path, std::move(name), UNKNOWN_LENGTH, false, nullptr);
}

// Whatever needs the device: a planned open happens now, a pending switch is waited for.
void Ready() {
    AudioDevice::OpenAsPlanned();
    Settle();
}

} // namespace

void AudioDevice::PlanOpen(AudioMode mode) {
    auto& s = State();
    Settle();
    if (s.open && s.mode == mode) return;
    if (s.open) Close();
    s.planned = mode;
}

bool AudioDevice::IsOpenPlanned() {
    return State().planned.has_value();
}

void AudioDevice::OpenAsPlanned() {
    const auto planned = State().planned;
    if (!planned) return;
    // The host's sound card is no part of a session: a session log (and its replay) must not
    // gain lines for it now that it opens once the session runs. They go to stderr, as they did
    // when the device opened before the session started.
    Log::Sink sessionSink = Log::SetSink({});
    Open(*planned);
    Log::SetSink(std::move(sessionSink));
}

AudioMode AudioDevice::Open(AudioMode mode) {
    auto& s = State();
    Settle();
    s.planned.reset();
    if (s.open) {
        if (s.mode == mode) return mode;
        Close();
    }
    s.mode = mode;
    s.driver.clear();
    s.channelInUse.assign(INITIAL_MIXER_CHANNELS, false);
    s.open = true;
    if (mode == AudioMode::Silent) return s.mode;

    std::string error;
    if (!mix::Load(error)) {
        Log::Error("audio: cannot load the mixer library (" + error + "), running silent");
        s.mode = AudioMode::Silent;
        return s.mode;
    }
    switch (OpenMixer(error)) {
    case MixerOpen::Opened:
        s.driver = SDL_GetCurrentAudioDriver();
        FinishRealOpen(s);
        Log::Message("audio: opened on the " + s.driver + " driver");
        break;
    case MixerOpen::NoDevice:
        Log::Message("audio: cannot open the default audio device (" + error + "), using the dummy driver");
        s.driver = "dummy";
        s.pending = std::make_unique<DummySwitch>();
        s.pending->worker = std::thread(SwitchToDummy, std::ref(*s.pending));
        break;
    case MixerOpen::NoDriver:
        // No driver came up, so there is nothing to shut down: the dummy one opens at once.
        Log::Message("audio: no audio driver starts (" + error + "), using the dummy driver");
        if (OpenMixerOnDriver("dummy", error)) {
            s.driver = "dummy";
            FinishRealOpen(s);
        } else {
            RunSilent(s, error);
        }
        break;
    }
    return s.mode;
}

bool AudioDevice::OpenInProgress() {
    return State().pending != nullptr;
}

void AudioDevice::Close() {
    auto& s = State();
    Settle();
    s.planned.reset();
    if (!s.open) return;
    for (AudioVoice* voice : std::vector<AudioVoice*>(s.voices))
        voice->Stop();
    UnloadAllClips();
    if (s.mode == AudioMode::Real) {
        mix::CloseAudio();
        mix::Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    s.channelInUse.clear();
    s.driver.clear();
    s.open = false;
}

bool AudioDevice::IsOpen() {
    return State().open;
}
AudioMode AudioDevice::Mode() {
    Ready();
    return State().mode;
}
const std::string& AudioDevice::DriverName() {
    Ready();
    return State().driver;
}

void AudioDevice::SetMasterVolume(float volume) {
    State().master = std::clamp(volume, 0.0f, 1.0f);
    for (AudioVoice* voice : State().voices)
        voice->ApplyVolumes();
}

float AudioDevice::MasterVolume() {
    return State().master;
}

std::shared_ptr<AudioClip> AudioDevice::LoadClip(const std::string& path) {
    auto& s = State();
    Ready();
    if (auto it = s.clips.find(path); it != s.clips.end()) return it->second;
    if (!s.open) {
        Log::Message("audio: device not opened, running silent");
        Open(AudioMode::Silent);
    }
    const auto file = ResolveFile(path);
    if (!file) {
        Log::Error("audio: cannot load clip " + path + ": no such file");
        return nullptr;
    }
    // The clip's name is what the caller asked for, minus any extension the file carries.
    const std::filesystem::path asked(path);
    std::string name = *file == path ? asked.stem().string() : asked.filename().string();
    auto clip = s.mode == AudioMode::Real ? LoadRealClip(path, *file, std::move(name))
                                          : LoadSilentClip(path, *file, std::move(name));
    if (clip) s.clips.emplace(path, clip);
    return clip;
}

void AudioDevice::UnloadClip(const std::string& path) {
    auto& s = State();
    auto it = s.clips.find(path);
    if (it == s.clips.end()) return;
    it->second->Release();
    s.clips.erase(it);
}

void AudioDevice::UnloadAllClips() {
    auto& s = State();
    for (auto& [path, clip] : s.clips)
        clip->Release();
    s.clips.clear();
}

bool AudioDevice::IsCached(const std::string& path) {
    return State().clips.count(path) > 0;
}

void AudioDevice::Update(double dt) {
    // Takes the dummy driver's outcome once it is in, without waiting for it.
    if (auto& p = State().pending; p && p->done.load(std::memory_order_acquire)) Settle();
    for (AudioVoice* voice : std::vector<AudioVoice*>(State().voices))
        voice->Update(dt);
}

int AudioDevice::ChannelCount() {
    return int(State().channelInUse.size());
}

void AudioDevice::Register(AudioVoice* voice) {
    State().voices.push_back(voice);
}

void AudioDevice::Unregister(AudioVoice* voice) {
    if (g_stateGone) return;
    std::erase(State().voices, voice);
}

int AudioDevice::AcquireChannel() {
    auto& s = State();
    Ready();
    if (!s.open) {
        Log::Message("audio: device not opened, running silent");
        Open(AudioMode::Silent);
    }
    auto free = std::find(s.channelInUse.begin(), s.channelInUse.end(), false);
    if (free == s.channelInUse.end()) {
        const size_t used = s.channelInUse.size();
        s.channelInUse.resize(std::max<size_t>(INITIAL_MIXER_CHANNELS, used * 2), false);
        if (s.mode == AudioMode::Real) mix::AllocateChannels(int(s.channelInUse.size()));
        free = s.channelInUse.begin() + std::ptrdiff_t(used);
    }
    *free = true;
    return int(free - s.channelInUse.begin());
}

void AudioDevice::ReleaseChannel(int channel) {
    if (g_stateGone) return;
    auto& s = State();
    Settle();
    if (channel < 0 || size_t(channel) >= s.channelInUse.size()) return;
    if (s.mode == AudioMode::Real) mix::HaltChannel(channel);
    s.channelInUse[size_t(channel)] = false;
}

} // namespace wag
