/*
 * Puts a component on the animation system's list when it is enabled, and turns passed clip events
 * into operation calls on its object. ClipPlayer copies the event names with AppendOperations
 * first, then hands the copies to FireEvents.
 */
#include "engine/anim/AnimatedComponent.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"

namespace wag {

void AnimatedComponent::OnEnable() {
    AnimationSystem::Install(GetEngine()).Add(*this);
}

void AnimatedComponent::AppendOperations(const std::vector<const AnimEvent*>& events,
                                         std::vector<std::string>& out) {
    // Names are copied because the event pointers lead into a clip, which a called operation may
    // replace.
    for (const AnimEvent* e : events)
        out.push_back(e->operation);
}

void AnimatedComponent::FireEvents(const std::vector<std::string>& operations) {
    if (operations.empty()) return;
    // Lets the loop notice that an operation destroyed this component, which a plain this could
    // not show.
    Ref<Component> self(this);
    for (const std::string& op : operations) {
        if (!self || !IsActiveAndEnabled()) return;
        SceneObject& object = Object();
        bool called = false;
        // Index loop: an operation may add components.
        for (size_t i = 0; i < object.Components().size() && !called; ++i) {
            Component& c = *object.Components()[i];
            if (c.IsDestroyed() || !c.Type() || !c.Type()->operations.contains(op)) continue;
            c.CallOperation(op);
            called = true;
        }
        if (!called)
            Log::Error("animation event \"" + op + "\" on \"" + object.Name() +
                       "\": no component has that operation");
    }
}

} // namespace wag
