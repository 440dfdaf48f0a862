#pragma once
// What a clip curve can drive on a scene object, by name. Built in: "position", "rotation" (local
// Euler degrees) and "scale" (vec3, local), and "active" (bool, always stepped). Other modules add
// their own before any clip that uses them loads, e.g. the renderer:
//
//   AnimProperties::Register("material.color", [](SceneObject& o, const glm::vec4& c) { ... });
//
// Values travel as a vec4 whatever the kind; a float uses x, a vec3 xyz.
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <string_view>

namespace wag {

class SceneObject;

enum class AnimValueKind { Float, Bool, Vec3, Vec4 };

struct AnimProperty {
    std::string name;
    AnimValueKind kind = AnimValueKind::Float;
    std::function<void(SceneObject&, const glm::vec4&)> set;

    // Numbers a keyframe value holds (1 for float and bool).
    int Components() const;
};

namespace AnimProperties {
void Register(std::string name, std::function<void(SceneObject&, float)> setter);
void Register(std::string name, std::function<void(SceneObject&, const glm::vec4&)> setter);
// Any kind; registering a name again replaces its setter (clips already loaded see the new one).
void RegisterKind(std::string name, AnimValueKind kind,
                  std::function<void(SceneObject&, const glm::vec4&)> set);
// Null when no such property.
const AnimProperty* Find(std::string_view name);
} // namespace AnimProperties

} // namespace wag
