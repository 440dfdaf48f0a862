#pragma once
// Reads just enough of a RIFF/WAVE file to know how long it plays, without decoding or opening audio.
#include <optional>
#include <string>

namespace wag {

// Seconds of sound in the file, or nothing when it is not a readable WAV.
std::optional<double> ReadWavLength(const std::string& file);

} // namespace wag
