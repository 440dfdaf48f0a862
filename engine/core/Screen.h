#pragma once
// What the frame is drawn into: set by the app (window or headless). Headless runs keep a size and
// density so layout, touch routing and screen positions work the same without a window.
#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <string_view>
#include <vector>

namespace wag {

class Engine;
class Renderer;
class SceneObject;

struct Screen {
    glm::ivec2 sizePx{640, 1136};
    float dpi = 160;
    Renderer* renderer = nullptr; // none headless
    // Where an object shows on screen, for scenarios ("tap @Start"); the UI and the cameras add
    // theirs. The first that places the object answers.
    std::vector<std::function<std::optional<glm::vec2>(const SceneObject&)>> locators;

    std::optional<glm::vec2> Locate(const SceneObject& object) const;
    // The first active object of that name (in search order) that shows on screen.
    std::optional<glm::vec2> Locate(const Engine& engine, std::string_view name) const;
};

} // namespace wag
