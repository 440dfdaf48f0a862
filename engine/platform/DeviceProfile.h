#pragma once
// Named phones a desktop run can pretend to be: the screen size, density, the edges a notch or a
// gesture bar take, and the Android version, so layout can be checked against them without one.
#include "engine/platform/Device.h"

#include <glm/glm.hpp>
#include <span>
#include <string>
#include <string_view>

namespace wag {

struct DeviceProfile {
    std::string_view name;
    std::string_view about;
    glm::ivec2 size{0}; // pixels; 0 keeps the app's own screen
    float dpi = 0;      // 0 keeps the density
    SafeInsets insets;  // in pixels of `size`
    int apiLevel = 0;   // 0: not Android

    static constexpr std::string_view DEFAULT = "desktop";
    static std::span<const DeviceProfile> All();
    // Null for a name not in the list.
    static const DeviceProfile* Find(std::string_view name);
    // "desktop, notch, small": for usage texts and errors.
    static std::string Names();

    // The device's safe area and Android version become the profile's (the screen size is the
    // app's to set: a window may show the phone smaller, and the insets scale with it).
    void ApplyFacts() const;
    // The window size that shows this phone on a desktop: halved while taller than `maxHeight`.
    glm::ivec2 WindowSize(int maxHeight) const;
};

} // namespace wag
