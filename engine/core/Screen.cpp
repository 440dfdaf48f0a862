/*
 * Finds screen positions by asking the locators in order; the search by name goes on past a
 * matching object that no locator can place.
 */
#include "engine/core/Screen.h"

#include "engine/core/Engine.h"

namespace wag {

std::optional<glm::vec2> Screen::Locate(const SceneObject& object) const {
    for (auto& l : locators)
        if (auto p = l(object)) return p;
    return std::nullopt;
}

std::optional<glm::vec2> Screen::Locate(const Engine& engine, std::string_view name) const {
    std::optional<glm::vec2> found;
    engine.Walk(false, [&](SceneObject& o) { return o.Name() == name && (found = Locate(o)); });
    return found;
}

} // namespace wag
