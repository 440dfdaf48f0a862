/*
 * Forwards a component's calls to its object and engine, which keep the routines and delayed
 * calls; the component itself holds its enabled flag. The forwarding follows m_object unchecked,
 * so the component must be attached first.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace wag {

Transform& Component::GetTransform() const {
    return m_object->GetTransform();
}
const std::string& Component::Name() const {
    return m_object->Name();
}
bool Component::CompareTag(std::string_view tag) const {
    return m_object->CompareTag(tag);
}
Engine& Component::GetEngine() const {
    return m_object->GetEngine();
}

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    // Before it is attached, the flag is just recorded and no hook runs.
    if (m_object) GetEngine().OnComponentEnabledChanged(*this);
}

bool Component::IsActiveAndEnabled() const {
    return m_enabled && !IsDestroyed() && m_object && m_object->ActiveInHierarchy();
}

RoutineId Component::StartRoutine(Routine routine) {
    return GetEngine().StartRoutine(std::move(routine), this);
}
void Component::StopRoutine(RoutineId id) {
    GetEngine().StopRoutine(id);
}
void Component::StopAllRoutines() {
    GetEngine().StopRoutinesOf(*this);
}

void Component::Invoke(std::string_view operation, double delaySeconds) {
    // Interval 0 with repeat false makes this a single call.
    GetEngine().Invoke(*this, operation, delaySeconds, 0, false);
}
void Component::InvokeRepeating(std::string_view operation, double delaySeconds, double intervalSeconds) {
    GetEngine().Invoke(*this, operation, delaySeconds, intervalSeconds, true);
}
void Component::CancelInvoke(std::string_view operation) {
    GetEngine().CancelInvoke(*this, operation);
}
bool Component::IsInvoking(std::string_view operation) const {
    return GetEngine().IsInvoking(*this, operation);
}

// Looks the name up in the registered type and runs the function found on this component. A
// component without a type takes the error path, as does an unknown name.
bool Component::CallOperation(std::string_view operation) {
    if (m_type) {
        auto it = m_type->operations.find(operation);
        if (it != m_type->operations.end()) {
            it->second(*this);
            return true;
        }
    }
    Log::Error("no operation \"" + std::string(operation) + "\" on \"" + Name() + "\"");
    return false;
}

} // namespace wag
