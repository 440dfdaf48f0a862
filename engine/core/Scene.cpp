/*
 * Turns the ordered root transforms of a scene into a list of their living objects.
 */
#include "engine/core/Scene.h"

#include "engine/core/SceneObject.h"

namespace wag {
std::vector<SceneObject*> Scene::RootObjects() const {
    std::vector<SceneObject*> out;
    for (Transform* t : m_roots)
        if (!t->Object().IsDestroyed()) out.push_back(&t->Object());
    return out;
}
} // namespace wag
