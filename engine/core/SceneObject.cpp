/*
 * Ties components, hierarchy and activation together for one object. Hierarchy questions go to the
 * transform, while component and activation changes end in a call to the engine. A component is
 * first put on the object by Adopt, then passed to the engine by Wake, so it can be filled in
 * between.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"

namespace wag {

SceneObject::SceneObject(Engine& engine, std::string name, Scene* scene)
    : m_engine(engine), m_name(std::move(name)), m_scene(scene) {}

SceneObject::~SceneObject() {
    // Components go first: their destructors may still look at the object.
    m_components.clear();
}

// A destroyed component can still be found while its m_goingNow is set.
bool SceneObject::IsGone(const Component& c) {
    return c.IsDestroyed() && !c.m_goingNow;
}

SceneObject* SceneObject::Parent() const {
    Transform* p = m_transform.Parent();
    return p ? &p->Object() : nullptr;
}

bool SceneObject::ActiveInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->Parent())
        if (!o->m_activeSelf) return false;
    return !IsDestroyed();
}

void SceneObject::SetActive(bool active) {
    if (m_activeSelf == active || IsDestroyed()) return;
    const bool parentActive = !Parent() || Parent()->ActiveInHierarchy();
    m_activeSelf = active;
    // Under an inactive parent the effective state doesn't change, so only the flag is stored.
    if (parentActive) m_engine.OnActivationChanged(*this, active);
}

Component* SceneObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    Adopt(std::move(component));
    Wake(*c);
    return c;
}

void SceneObject::Adopt(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->m_object = this;
    if (!c->m_type) c->m_type = TypeRegistry::FindByTypeInfo(typeid(*c));
    m_components.push_back(std::move(component));
}

void SceneObject::Wake(Component& c) {
    // Setup code may have destroyed the component already.
    if (!c.IsDestroyed()) m_engine.OnComponentAttached(c);
}

SceneObject* SceneObject::FindChild(std::string_view path) const {
    Transform* t = m_transform.Find(path);
    return t ? &t->Object() : nullptr;
}

} // namespace wag
