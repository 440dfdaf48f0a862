/*
 * Builds sound files, scratch folders and event records for the audio tests. WriteSineWav lays out
 * header and samples through Put16 and Put32. TempDir and EventRecorder each undo in the
 * destructor what their constructor set up.
 */
#include "TestSounds.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <numbers>
#include <random>
#include <string_view>

namespace wag::test {
namespace {
// Lowest byte first, as WAV requires, whatever the host's byte order: 36 becomes 24 00 00 00 in
// hex.
void Put32(std::ofstream& out, uint32_t v) {
    const char b[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    out.write(b, 4);
}
void Put16(std::ofstream& out, uint16_t v) {
    const char b[2] = {char(v), char(v >> 8)};
    out.write(b, 2);
}
} // namespace

void WriteSineWav(const std::filesystem::path& file, double seconds, int rate, double amplitude) {
    const auto frames = uint32_t(std::lround(seconds * rate));
    std::ofstream out(file, std::ios::binary);
    out.write("RIFF", 4);
    Put32(out, 36 + frames * 2);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1); // PCM
    Put16(out, 1); // mono
    Put32(out, uint32_t(rate));
    Put32(out, uint32_t(rate) * 2);
    Put16(out, 2);
    Put16(out, 16);
    // A chunk the reader must skip over to find the samples.
    out.write("LIST", 4);
    // An odd size on purpose: chunks are padded to even length, so four bytes follow and a reader
    // must skip the pad too.
    Put32(out, 3);
    out.write("abc\0", 4);
    out.write("data", 4);
    Put32(out, frames * 2);
    for (uint32_t i = 0; i < frames; ++i)
        Put16(out, uint16_t(int16_t(std::lround(amplitude * 32767.0 *
                                                std::sin(2.0 * std::numbers::pi * 440.0 * i / rate)))));
}

TempDir::TempDir() {
    std::random_device rd;
    m_path = std::filesystem::temp_directory_path() / ("wagwell-audio-" + std::to_string(rd()));
    std::filesystem::create_directories(m_path);
}

TempDir::~TempDir() {
    // With an error code remove_all reports failure instead of throwing, which in a destructor
    // would end the process.
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

EventRecorder::EventRecorder(std::string kind) : m_kind(std::move(kind)) {
    // The listener captures `this`, so it must be removed before the recorder goes.
    m_id = Events::AddListener([this](std::string_view k, const Json& fields) {
        if (k == m_kind) m_events.push_back(fields);
    });
}

EventRecorder::~EventRecorder() {
    Events::RemoveListener(m_id);
}

} // namespace wag::test
