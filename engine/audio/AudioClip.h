#pragma once
// A loaded sound. With a real device it owns the decoded mixer chunk and the pitch-shifted copies made
// from it; in silent mode it only knows how long it plays.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

struct Mix_Chunk;

namespace wag {

class AudioClip {
public:
    // For AssetRef<AudioClip> fields: a resource path without ending (see AudioSource.h).
    static constexpr std::string_view ASSET_EXTENSIONS = ".wav|.ogg";

    // Takes ownership of `chunk` (null in silent mode).
    AudioClip(std::string path, std::string name, double lengthSeconds, bool lengthKnown, Mix_Chunk* chunk);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // The path it was loaded by (the cache key) and the bare clip name: file name without extension.
    const std::string& Path() const { return m_path; }
    const std::string& Name() const { return m_name; }
    // Seconds at pitch 1. A silent-mode clip that is not WAV counts as one second (LengthKnown false).
    double Length() const { return m_length; }
    bool LengthKnown() const { return m_lengthKnown; }
    // False once unloaded; an unloaded clip plays nothing.
    bool Loaded() const { return m_loaded; }

    // Mixer chunk to play at `pitch`, or null in silent mode or once unloaded. Pitched copies are made on
    // first use and kept, with the pitch rounded to 1/100 so a sliding pitch cannot fill memory.
    Mix_Chunk* ChunkFor(float pitch);
    // Frees the sound data; voices still playing it stop.
    void Release();

private:
    struct Pitched {
        std::vector<int16_t> samples;
        Mix_Chunk* chunk = nullptr;
    };

    std::string m_path;
    std::string m_name;
    double m_length = 0;
    bool m_lengthKnown = false;
    bool m_loaded = true;
    Mix_Chunk* m_chunk = nullptr;
    std::map<int, Pitched> m_pitched;
};

} // namespace wag
