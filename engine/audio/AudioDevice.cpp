#include "engine/audio/AudioDevice.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioVoice.h"
#include "engine/audio/WavInfo.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <optional>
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

struct DeviceState {
    bool open = false;
    AudioMode mode = AudioMode::Silent;
    std::string driver;
    float master = 1.0f;
    std::unordered_map<std::string, std::shared_ptr<AudioClip>> clips;
    std::vector<AudioVoice*> voices;
    std::vector<bool> channelInUse;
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
// simple (SDL converts to the hardware's format itself).
bool OpenMixer(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) {
        error = SDL_GetError();
        return false;
    }
    if (Mix_OpenAudioDevice(FREQUENCY, AUDIO_S16SYS, OUTPUT_CHANNELS, CHUNK_FRAMES, nullptr, 0) < 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

bool OpenMixerOnDriver(const char* driver, std::string& error) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    const std::optional<std::string> previous = old ? std::optional<std::string>(old) : std::nullopt;
    setenv("SDL_AUDIODRIVER", driver, 1);
    const bool ok = OpenMixer(error);
    // SDL reads the variable only while opening: leave the environment as we found it.
    if (previous)
        setenv("SDL_AUDIODRIVER", previous->c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
    return ok;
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
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromFile(file.c_str(), "rb"), 1);
    if (!chunk) {
        Log::Error("audio: cannot load clip " + path + ": " + Mix_GetError());
        return nullptr;
    }
    int freq = FREQUENCY, channels = OUTPUT_CHANNELS;
    Uint16 format = AUDIO_S16SYS;
    Mix_QuerySpec(&freq, &format, &channels);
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

} // namespace

AudioMode AudioDevice::Open(AudioMode mode) {
    auto& s = State();
    if (s.open) {
        if (s.mode == mode) return mode;
        Close();
    }
    s.mode = mode;
    s.driver.clear();
    if (mode == AudioMode::Real) {
        std::string error;
        if (OpenMixer(error)) {
            s.driver = SDL_GetCurrentAudioDriver();
        } else {
            Log::Message("audio: cannot open the default audio device (" + error +
                         "), using the dummy driver");
            if (OpenMixerOnDriver("dummy", error)) {
                s.driver = "dummy";
            } else {
                Log::Error("audio: no audio device at all (" + error + "), running silent");
                s.mode = AudioMode::Silent;
            }
        }
    }
    if (s.mode == AudioMode::Real) {
        if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
            Log::Message(std::string("audio: no OGG support: ") + Mix_GetError());
        Mix_AllocateChannels(INITIAL_MIXER_CHANNELS);
        Log::Message("audio: opened on the " + s.driver + " driver");
    }
    s.channelInUse.assign(INITIAL_MIXER_CHANNELS, false);
    s.open = true;
    return s.mode;
}

void AudioDevice::Close() {
    auto& s = State();
    if (!s.open) return;
    for (AudioVoice* voice : std::vector<AudioVoice*>(s.voices))
        voice->Stop();
    UnloadAllClips();
    if (s.mode == AudioMode::Real) {
        Mix_CloseAudio();
        Mix_Quit();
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
    return State().mode;
}
const std::string& AudioDevice::DriverName() {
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
    std::erase(State().voices, voice);
}

int AudioDevice::AcquireChannel() {
    auto& s = State();
    if (!s.open) {
        Log::Message("audio: device not opened, running silent");
        Open(AudioMode::Silent);
    }
    auto free = std::find(s.channelInUse.begin(), s.channelInUse.end(), false);
    if (free == s.channelInUse.end()) {
        const size_t used = s.channelInUse.size();
        s.channelInUse.resize(std::max<size_t>(INITIAL_MIXER_CHANNELS, used * 2), false);
        if (s.mode == AudioMode::Real) Mix_AllocateChannels(int(s.channelInUse.size()));
        free = s.channelInUse.begin() + std::ptrdiff_t(used);
    }
    *free = true;
    return int(free - s.channelInUse.begin());
}

void AudioDevice::ReleaseChannel(int channel) {
    auto& s = State();
    if (channel < 0 || size_t(channel) >= s.channelInUse.size()) return;
    if (s.mode == AudioMode::Real) Mix_HaltChannel(channel);
    s.channelInUse[size_t(channel)] = false;
}

} // namespace wag
