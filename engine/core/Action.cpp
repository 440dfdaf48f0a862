/*
 * Runs an operation by name on a target object: the components are searched in order and the first
 * live one whose registered type has the operation gets the call.
 */
#include "engine/core/Action.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace wag {

namespace detail {
bool HasOperation(const Component& c, std::string_view operation) {
    // A component without a type of its own is looked up by its C++ class; an unregistered class
    // has no operations.
    const ComponentType* type = c.Type() ? c.Type() : TypeRegistry::FindByTypeInfo(typeid(c));
    return type && type->operations.find(operation) != type->operations.end();
}
} // namespace detail

bool Action::Run() const {
    SceneObject* object = target.Get();
    if (!object) {
        Log::Error("Action \"" + operation + "\": its target is gone");
        return false;
    }
    for (auto& c : object->Components()) {
        if (c->IsDestroyed() || !detail::HasOperation(*c, operation)) continue;
        Component& component = *c;
        const ComponentType* type = c->Type() ? c->Type() : TypeRegistry::FindByTypeInfo(typeid(component));
        type->operations.find(operation)->second(*c);
        // Returns at once, so the component list is not touched again after an operation that may
        // have changed it.
        return true;
    }
    Log::Error("Action \"" + operation + "\": no component of \"" + object->Name() + "\" has it");
    return false;
}

void RunActions(const std::vector<Action>& actions) {
    const std::vector<Action> copy = actions;
    for (const Action& a : copy)
        a.Run();
}

} // namespace wag
