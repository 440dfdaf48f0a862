/*
 * Walks the chunks of a WAV file from the header on, keeps the byte rate from "fmt " and divides
 * the size of "data" by it.
 */
#include "engine/audio/WavInfo.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace wag {
namespace {
uint32_t Le32(const unsigned char* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
} // namespace

std::optional<double> ReadWavLength(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    in.seekg(0, std::ios::end);
    const auto fileSize = uint64_t(in.tellg());
    in.seekg(0);

    unsigned char riff[12];
    if (!in.read(reinterpret_cast<char*>(riff), sizeof riff)) return std::nullopt;
    if (std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0) return std::nullopt;

    uint32_t byteRate = 0;
    for (;;) {
        unsigned char head[8];
        // Also the way out for a file without a "data" chunk: the read fails at its end.
        if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return std::nullopt;
        const uint32_t size = Le32(head + 4);
        // The next chunk is found from here, so it does not matter how much of this one was read.
        const uint64_t start = uint64_t(in.tellg());
        if (std::memcmp(head, "fmt ", 4) == 0) {
            unsigned char fmt[16];
            if (size < sizeof fmt || !in.read(reinterpret_cast<char*>(fmt), sizeof fmt)) return std::nullopt;
            byteRate = Le32(fmt + 8);
        } else if (std::memcmp(head, "data", 4) == 0) {
            // "fmt " has to come before "data"; this also prevents a division by zero.
            if (byteRate == 0) return std::nullopt;
            // Streamed files may carry a placeholder size: trust the bytes actually there.
            const uint64_t bytes = std::min<uint64_t>(size, fileSize - start);
            // 88200 bytes at 44100 bytes per second last 2 seconds.
            return double(bytes) / double(byteRate);
        }
        // Chunks are padded to an even size.
        in.seekg(std::streamoff(start + size + (size & 1u)));
    }
}

} // namespace wag
