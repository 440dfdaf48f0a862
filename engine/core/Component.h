#pragma once
// Base of every behaviour. The engine calls the hooks below, in this order over a component's life
// (the order is pinned by a test; see Engine.cpp for where each is called):
//   OnCreate     once, when its object is first active in the hierarchy (at once if it already is)
//   OnEnable     each time it becomes enabled and active
//   OnFirstRun   once, before its first OnFrame (in the frame after it was created)
//   OnStep       each fixed physics step (0.02 s of game time)
//   OnTrigger*   enter / stay / exit, once per physics step
//   OnFrame      each frame
//   OnDisable    each time it stops being enabled and active
//   OnDestroy    once, when destroyed (only if OnCreate ran)
// An inactive object's components get no hooks and its routines stop.
//
// Rules the hook-order tests pin:
// - Switching a component (or its object, or an ancestor) off and on, even within one frame, gives
//   OnDisable then OnEnable; it still gets each OnFrame and OnStep once. OnFirstRun never repeats.
// - A component woken during a frame (made, enabled, or its object activated) gets OnFirstRun in
//   the next frame, and no OnStep before it. A disabled one gets only OnCreate when its object wakes.
// - If a hook switches off or destroys its own object while it wakes, the object's later components
//   and its children are not woken with it.
// - Inside OnDestroy, GetComponent still finds the components going with this one (its object's, when
//   the object goes), though handles to them, and to itself, already read null.
// - Fields can be set before OnCreate: SceneObject::AddComponent<T>(setup).
#include "engine/core/Entity.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

#include <string>
#include <string_view>

namespace wag {

class SceneObject;
class Engine;
struct ComponentType;

class Component : public Entity {
public:
    Component() = default;
    ~Component() override = default;

    SceneObject& Object() const { return *m_object; }
    Transform& GetTransform() const;
    const std::string& Name() const;
    bool CompareTag(std::string_view tag) const;
    template <class T> T* GetComponent() const;

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    // Enabled, and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // The registered type (set when made from a template or registered by type); may be null.
    const ComponentType* Type() const { return m_type; }

    // Routines owned by this component stop when its object is deactivated or destroyed.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // Delayed call of a registered operation by name, on game time.
    void Invoke(std::string_view operation, double delaySeconds);
    void InvokeRepeating(std::string_view operation, double delaySeconds, double intervalSeconds);
    void CancelInvoke(std::string_view operation = {});
    bool IsInvoking(std::string_view operation) const;
    // Calls a registered operation at once; false (with an error logged) if the type has none.
    bool CallOperation(std::string_view operation);

    Engine& GetEngine() const;

protected:
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnFirstRun() {}
    virtual void OnStep() {}
    virtual void OnFrame() {}
    virtual void OnTriggerEnter(Component& /*other*/) {}
    virtual void OnTriggerStay(Component& /*other*/) {}
    virtual void OnTriggerExit(Component& /*other*/) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class Engine;
    friend class SceneObject;
    friend struct ComponentHooks;

    SceneObject* m_object = nullptr;
    const ComponentType* m_type = nullptr;
    bool m_enabled = true;
    bool m_created = false;
    bool m_firstRunDone = false;
    bool m_firstRunQueued = false;
    bool m_live = false;     // OnEnable ran without a matching OnDisable
    bool m_listed = false;   // in the engine's live list (it leaves that list only at frame end)
    bool m_goingNow = false; // its destroy hooks are running: siblings may still find it
};

// The engine's entry points into the protected hooks (used by modules that dispatch them).
struct ComponentHooks {
    static void TriggerEnter(Component& c, Component& other) { c.OnTriggerEnter(other); }
    static void TriggerStay(Component& c, Component& other) { c.OnTriggerStay(other); }
    static void TriggerExit(Component& c, Component& other) { c.OnTriggerExit(other); }
};

} // namespace wag

#include "engine/core/SceneObject.h"

namespace wag {
template <class T> T* Component::GetComponent() const {
    return m_object->GetComponent<T>();
}
} // namespace wag
