#pragma once
// Small readers shared by the command line, scenarios and session records.
#include <charconv>
#include <cmath>
#include <glm/glm.hpp>
#include <optional>
#include <string_view>
#include <type_traits>

namespace wag {

// The whole text as one number; finite only.
template <class T> bool ParseNumber(std::string_view s, T& out) {
    if (!s.empty() && s[0] == '+') s.remove_prefix(1); // from_chars takes no plus sign
    T value{};
    const auto r = std::from_chars(s.data(), s.data() + s.size(), value);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return false;
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(value)) return false;
    out = value;
    return true;
}

// "1080x1920" -> {1080, 1920}; none for anything else or a side outside 16..16384.
inline std::optional<glm::ivec2> ParseScreenSize(std::string_view s) {
    const size_t x = s.find('x');
    glm::ivec2 size;
    if (x == std::string_view::npos || !ParseNumber(s.substr(0, x), size.x) ||
        !ParseNumber(s.substr(x + 1), size.y))
        return std::nullopt;
    if (size.x < 16 || size.y < 16 || size.x > 16384 || size.y > 16384) return std::nullopt;
    return size;
}

} // namespace wag
