#pragma once
namespace wag {
// Registers ParticleSystem and its fields. Safe to call again.
void RegisterParticleTypes();
} // namespace wag
