/*
 * Keeps one table of layer names, which the lookups read and Define changes. Nothing stops two
 * layers from sharing a name; the lowest one is then found.
 */
#include "engine/render/Layers.h"

#include <array>

namespace wag::Layers {

namespace {
std::array<std::string, COUNT>& Names() {
    static std::array<std::string, COUNT> names = [] {
        std::array<std::string, COUNT> n;
        n[DEFAULT] = "Default";
        n[UI] = "UI";
        return n;
    }();
    return names;
}
} // namespace

int NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so without this an empty name would match layer 1.
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < COUNT; ++i)
        if (names[size_t(i)] == name) return i;
    return -1;
}

std::string LayerToName(int layer) {
    if (layer < 0 || layer >= COUNT) return {};
    return Names()[size_t(layer)];
}

bool Define(int layer, std::string name) {
    if (layer < 0 || layer >= COUNT) return false;
    Names()[size_t(layer)] = std::move(name);
    return true;
}

} // namespace wag::Layers
