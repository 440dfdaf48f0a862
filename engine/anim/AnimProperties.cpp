/*
 * Maps the property names used by animation clips to setters that write a value into a scene
 * object. All registration goes through Put into one table, which starts with the transform and
 * active entries; Find hands out pointers into it. Values travel as a vec4 whatever the kind, and
 * each setter takes the parts it needs.
 */
#include "engine/anim/AnimProperties.h"

#include "engine/core/SceneObject.h"

#include <map>
#include <memory>

namespace wag {

int AnimProperty::Components() const {
    switch (kind) {
    case AnimValueKind::Vec3:
        return 3;
    case AnimValueKind::Vec4:
        return 4;
    default:
        return 1;
    }
}

namespace {

using Table = std::map<std::string, std::unique_ptr<AnimProperty>, std::less<>>;

// Adds a record or overwrites the one of that name. Nothing is ever erased, so pointers from Find
// stay valid.
void Put(Table& t, std::string name, AnimValueKind kind,
         std::function<void(SceneObject&, const glm::vec4&)> set) {
    auto it = t.find(name);
    if (it == t.end()) it = t.emplace(name, std::make_unique<AnimProperty>()).first;
    // Replaced in place: loaded clips hold pointers to these records.
    it->second->name = std::move(name);
    it->second->kind = kind;
    it->second->set = std::move(set);
}

// Built on first use, so the built-in entries are in place before the first Register, which may
// replace them.
Table& Properties() {
    static Table table = [] {
        Table t;
        Put(t, "position", AnimValueKind::Vec3,
            [](SceneObject& o, const glm::vec4& v) { o.GetTransform().SetLocalPosition(glm::vec3(v)); });
        Put(t, "rotation", AnimValueKind::Vec3,
            [](SceneObject& o, const glm::vec4& v) { o.GetTransform().SetLocalEulerAngles(glm::vec3(v)); });
        Put(t, "scale", AnimValueKind::Vec3,
            [](SceneObject& o, const glm::vec4& v) { o.GetTransform().SetLocalScale(glm::vec3(v)); });
        Put(t, "active", AnimValueKind::Bool, [](SceneObject& o, const glm::vec4& v) {
            // An interpolated curve switches at the halfway point: 0.49 is off, 0.5 is on.
            const bool on = v.x >= 0.5f;
            if (o.ActiveSelf() != on) o.SetActive(on);
        });
        return t;
    }();
    return table;
}

} // namespace

void AnimProperties::Register(std::string name, std::function<void(SceneObject&, float)> setter) {
    // Wraps the float setter in the common signature; only x carries the value.
    Put(Properties(), std::move(name), AnimValueKind::Float,
        [s = std::move(setter)](SceneObject& o, const glm::vec4& v) { s(o, v.x); });
}

void AnimProperties::Register(std::string name, std::function<void(SceneObject&, const glm::vec4&)> setter) {
    Put(Properties(), std::move(name), AnimValueKind::Vec4, std::move(setter));
}

void AnimProperties::RegisterKind(std::string name, AnimValueKind kind,
                                  std::function<void(SceneObject&, const glm::vec4&)> set) {
    Put(Properties(), std::move(name), kind, std::move(set));
}

const AnimProperty* AnimProperties::Find(std::string_view name) {
    auto& t = Properties();
    auto it = t.find(name);
    return it == t.end() ? nullptr : it->second.get();
}

} // namespace wag
