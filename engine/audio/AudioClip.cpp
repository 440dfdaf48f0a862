#include "engine/audio/AudioClip.h"

#include "engine/audio/Mixer.h"
#include "engine/audio/Resample.h"
#include "engine/core/Log.h"

#include <cmath>

namespace wag {

AudioClip::AudioClip(std::string path, std::string name, double lengthSeconds, bool lengthKnown,
                     Mix_Chunk* chunk)
    : m_path(std::move(path)), m_name(std::move(name)), m_length(lengthSeconds), m_lengthKnown(lengthKnown),
      m_chunk(chunk) {}

AudioClip::~AudioClip() {
    Release();
}

Mix_Chunk* AudioClip::ChunkFor(float pitch) {
    if (!m_loaded || !m_chunk) return nullptr;
    const int key = int(std::lround(double(pitch) * 100.0));
    if (key == 100) return m_chunk;
    if (auto it = m_pitched.find(key); it != m_pitched.end()) return it->second.chunk;

    int freq = 0, channels = 0;
    Uint16 format = 0;
    // The device is opened for 16-bit samples only; anything else plays unpitched rather than as noise.
    if (!mix::QuerySpec(&freq, &format, &channels) || format != AUDIO_S16SYS) return m_chunk;
    const size_t frames = m_chunk->alen / (sizeof(int16_t) * size_t(channels));
    Pitched p;
    p.samples = ResamplePcm16(reinterpret_cast<const int16_t*>(m_chunk->abuf), frames, channels, key / 100.0);
    if (p.samples.empty()) return m_chunk;
    p.chunk = mix::QuickLoad_RAW(reinterpret_cast<Uint8*>(p.samples.data()),
                                 Uint32(p.samples.size() * sizeof(int16_t)));
    if (!p.chunk) {
        Log::Error("audio: cannot make pitched copy of " + m_path + ": " + SDL_GetError());
        return m_chunk;
    }
    // The vector's buffer does not move when the entry is moved into the map.
    return m_pitched.emplace(key, std::move(p)).first->second.chunk;
}

void AudioClip::Release() {
    // Quick-loaded chunks do not own their samples: free the chunk, the vector frees the data.
    for (auto& [key, p] : m_pitched)
        mix::FreeChunk(p.chunk);
    m_pitched.clear();
    if (m_chunk) mix::FreeChunk(m_chunk);
    m_chunk = nullptr;
    m_loaded = false;
}

} // namespace wag
