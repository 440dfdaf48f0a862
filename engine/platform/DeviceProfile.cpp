/*
 * Holds a constant table of profiles and turns a chosen one into Device overrides and a window
 * size. The table lasts for the whole run, so the spans and pointers handed out stay valid.
 */
#include "engine/platform/DeviceProfile.h"

namespace wag {

namespace {
constexpr DeviceProfile PROFILES[] = {
    {.name = "desktop", .about = "the app's own screen, all of it safe"},
    {.name = "notch",
     .about = "1080x2340 phone with a top notch and a bottom gesture bar, Android 11",
     .size = {1080, 2340},
     .dpi = 420,
     .insets = {.top = 96, .bottom = 63, .left = 0, .right = 0, .height = 2340},
     .apiLevel = 30},
    {.name = "small",
     .about = "720x1280 older phone, no cut-out, Android 7",
     .size = {720, 1280},
     .dpi = 320,
     .apiLevel = 24},
};
} // namespace

std::span<const DeviceProfile> DeviceProfile::All() {
    return PROFILES;
}

const DeviceProfile* DeviceProfile::Find(std::string_view name) {
    for (const DeviceProfile& p : PROFILES)
        if (p.name == name) return &p;
    return nullptr;
}

std::string DeviceProfile::Names() {
    std::string names;
    for (const DeviceProfile& p : PROFILES)
        names += (names.empty() ? "" : ", ") + std::string(p.name);
    return names;
}

void DeviceProfile::ApplyFacts() const {
    // Starts from a copy so unrelated overrides such as the locale survive. safeArea is cleared
    // because it would win over the insets.
    DeviceOverrides o = Device::Overrides();
    o.safeArea.reset();
    if (insets.height > 0)
        o.safeInsets = insets;
    else
        o.safeInsets.reset();
    if (apiLevel > 0)
        o.apiLevel = apiLevel;
    else
        o.apiLevel.reset();
    Device::SetOverrides(o);
}

glm::ivec2 DeviceProfile::WindowSize(int maxHeight) const {
    glm::ivec2 s = size;
    // With maxHeight 1000, 1080x2340 halves twice to 270x585. The second test ends the loop when
    // maxHeight is zero or negative.
    while (s.y > maxHeight && s.y > 1)
        s /= 2;
    return s;
}

} // namespace wag
