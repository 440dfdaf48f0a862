/*
 * Runs handlers bound by name: the first living component on the target whose type has the
 * operation gets the call. A missing target or operation is logged and gives false, and RunActions
 * carries on with the next action.
 */
#include "engine/ui/UiAction.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace wag {

namespace detail {
bool HasOperation(const Component& c, std::string_view operation) {
    // A component without its own type record is looked up by its C++ type; if neither exists, it
    // has no operations.
    const ComponentType* type = c.Type() ? c.Type() : TypeRegistry::FindByTypeInfo(typeid(c));
    return type && type->operations.find(operation) != type->operations.end();
}
} // namespace detail

bool UiAction::Run() const {
    SceneObject* object = target.Get();
    if (!object) {
        Log::Error("UI handler \"" + operation + "\": its target is gone");
        return false;
    }
    for (auto& c : object->Components()) {
        if (c->IsDestroyed() || !detail::HasOperation(*c, operation)) continue;
        const ComponentType* type = c->Type() ? c->Type() : TypeRegistry::FindByTypeInfo(typeid(*c));
        type->operations.find(operation)->second(*c);
        // Returning at once also matters because the operation may have changed the component list
        // being walked.
        return true;
    }
    Log::Error("UI handler \"" + operation + "\": no component of \"" + object->Name() + "\" has it");
    return false;
}

void RunActions(const std::vector<UiAction>& actions) {
    // A handler may load a scene or destroy this very button: walk a copy.
    const std::vector<UiAction> copy = actions;
    for (const UiAction& a : copy)
        a.Run();
}

} // namespace wag
