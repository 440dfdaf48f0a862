/*
 * Draws advance one shared state through NextBits, so their order matters for a replay.
 */
#include "engine/core/Random.h"

namespace wag::Random {
namespace {
uint64_t g_state = 0x9E3779B97F4A7C15ull;
}
void Seed(uint64_t seed) {
    g_state = seed;
}
uint64_t NextBits() {
    // splitmix64: tiny, fast and the same on every platform.
    uint64_t z = (g_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
float Value() {
    // The top 24 bits fit a float exactly, so the largest result is 16777215/16777216, below 1.
    return float(NextBits() >> 40) / float(1ull << 24);
}
float Range(float min, float max) {
    return min + (max - min) * Value();
}
int RangeInt(int min, int max) {
    // An empty range uses up no draw.
    if (max <= min) return min;
    return min + int(NextBits() % uint64_t(max - min));
}
} // namespace wag::Random
