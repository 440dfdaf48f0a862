#pragma once
// The one random source of the game. Seeded, so tests and scenarios replay exactly.
#include <cstdint>

namespace wag::Random {
void Seed(uint64_t seed);
uint64_t NextBits();
float Value();                     // [0, 1)
float Range(float min, float max); // [min, max)
int RangeInt(int min, int max);    // [min, max); min when max <= min
} // namespace wag::Random
