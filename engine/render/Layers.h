#pragma once
// Render layers by name. An object's layer picks which cameras draw it (their culling masks).
// Default is 0 and UI is 5; content may name more with Define.
#include <cstdint>
#include <string>
#include <string_view>

namespace wag::Layers {

constexpr int COUNT = 32;
constexpr int DEFAULT = 0;
constexpr int UI = 5;
constexpr int ALL = -1; // a culling mask with every bit set

// -1 for a name no layer has.
int NameToLayer(std::string_view name);
// Empty for an unnamed layer.
std::string LayerToName(int layer);
// Names a layer (0..31); false when out of range.
bool Define(int layer, std::string name);
// Mask bit of a layer, 0 when out of range.
constexpr uint32_t Bit(int layer) {
    return layer >= 0 && layer < COUNT ? (1u << layer) : 0u;
}
inline bool InMask(int mask, int layer) {
    return (uint32_t(mask) & Bit(layer)) != 0;
}

} // namespace wag::Layers
