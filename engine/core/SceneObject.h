#pragma once
// A scene object: a name, a tag, a layer, an active flag, a transform and components. Created and
// destroyed only through the engine (Engine::CreateObject, Engine::Destroy).
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"

#include <concepts>
#include <memory>
#include <string>
#include <vector>

namespace wag {

class Component;
class Scene;
class Engine;

// A callable that fills in a new T (and is not something T is made from).
template <class Setup, class T>
concept ComponentSetup = std::invocable<Setup&, T&> && !std::constructible_from<T, Setup&&>;

class SceneObject final : public Entity {
public:
    ~SceneObject() override;

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& Tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }
    int Layer() const { return m_layer; }
    void SetLayer(int layer) { m_layer = layer; }

    Transform& GetTransform() { return m_transform; }
    const Transform& GetTransform() const { return m_transform; }
    SceneObject* Parent() const;
    Scene* GetScene() const { return m_scene; }
    Engine& GetEngine() const { return m_engine; }

    // Own flag; ActiveInHierarchy also needs every ancestor active.
    bool ActiveSelf() const { return m_activeSelf; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    // A new component, made from the arguments; on an active object its hooks run at once.
    template <class T, class... Args> T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    // A new component that setup fills in before any hook, so OnCreate sees the values:
    //   o->AddComponent<Spin>([](Spin& s) { s.m_Speed = 3; });
    // It is already on this object (Object(), GetComponent work) but not yet awake.
    template <class T, ComponentSetup<T> Setup> T* AddComponent(Setup&& setup) {
        auto c = std::make_unique<T>();
        T* raw = c.get();
        Adopt(std::move(c));
        setup(*raw);
        Wake(*raw);
        return raw;
    }
    // Adds a component made elsewhere (templates make them by type name).
    Component* Attach(std::unique_ptr<Component> component);

    template <class T> T* GetComponent() const {
        for (auto& c : m_components)
            if (!IsGone(*c))
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : m_components)
            if (!IsGone(*c))
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Depth first, this object first.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : m_transform.Children())
            if (T* t = child->Object().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T> T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->Parent())
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }

    // Direct child by name, or a descendant by '/'-separated path.
    SceneObject* FindChild(std::string_view path) const;

private:
    friend class Engine;
    friend class Transform;
    SceneObject(Engine& engine, std::string name, Scene* scene);
    static bool IsGone(const Component& c);
    // Attach, in two halves: on the object, then its hooks.
    void Adopt(std::unique_ptr<Component> component);
    void Wake(Component& component);
    template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (T* t : GetComponents<T>())
            out.push_back(t);
        for (Transform* child : m_transform.Children())
            child->Object().CollectInChildren<T>(out, includeInactive);
    }

    Engine& m_engine;
    std::string m_name;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_dying = false; // its destroy hooks are running
    Scene* m_scene = nullptr;
    Transform m_transform{*this};
    std::vector<std::unique_ptr<Component>> m_components;
};

using ObjectRef = Ref<SceneObject>;

} // namespace wag
