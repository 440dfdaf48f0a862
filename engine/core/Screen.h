#pragma once
// What the frame is drawn into: set by the app (window or headless). Headless runs keep a size and
// density so layout, touch routing and screen positions work the same without a window.
#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <string_view>
#include <vector>

namespace wag {

class Renderer;

struct Screen {
    glm::ivec2 sizePx{640, 1136};
    float dpi = 160;
    Renderer* renderer = nullptr; // none headless
    // Screen positions of objects by name, for scenarios ("tap @Start"); the UI and the cameras add
    // theirs. The first that knows the name answers.
    std::vector<std::function<std::optional<glm::vec2>(std::string_view)>> locators;

    std::optional<glm::vec2> Locate(std::string_view name) const {
        for (auto& l : locators)
            if (auto p = l(name)) return p;
        return std::nullopt;
    }
};

} // namespace wag
