#pragma once
// A loaded scene: a name and its root objects in order. Scenes are made and unloaded through the
// engine; the scene manager (engine/scene) fills them from scene files.
#include <cstdint>
#include <string>
#include <vector>

namespace wag {

class Transform;
class SceneObject;

class Scene {
public:
    Scene(uint32_t id, std::string name, bool persistent)
        : m_id(id), m_name(std::move(name)), m_persistent(persistent) {}

    uint32_t Id() const { return m_id; }
    const std::string& Name() const { return m_name; }
    // The scene holding objects kept across scene loads.
    bool IsPersistent() const { return m_persistent; }
    bool IsLoaded() const { return m_loaded; }
    // Root objects in order, skipping destroyed ones.
    std::vector<SceneObject*> RootObjects() const;

private:
    friend class Engine;
    friend class Transform;
    uint32_t m_id;
    std::string m_name;
    bool m_persistent;
    bool m_loaded = true;
    std::vector<Transform*> m_roots;
};

} // namespace wag
