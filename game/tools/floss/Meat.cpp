#include "game/tools/floss/Meat.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>

void Meat::OnFirstRun() {
    m_started = true;
    m_StartPos = GetTransform().Position();
    // The markers stay put while the morsel moves.
    for (auto [field, marker] : {std::pair{"m_Target", &m_Target}, std::pair{"m_FlossPos", &m_FlossPos}}) {
        if (wag::SceneObject* o = marker->Get())
            o->GetTransform().SetParent(nullptr, true);
        else
            wag::Log::Error("Meat on \"" + Object().Name() + "\": field \"" + field + "\" is not set");
    }
}

void Meat::OnDestroy() {
    // The markers left the morsel when it started: they go with it.
    if (!m_started) return;
    for (wag::Ref<wag::SceneObject>* marker : {&m_Target, &m_FlossPos})
        if (wag::SceneObject* o = marker->Get()) GetEngine().Destroy(o);
}

void Meat::MoveToTarget(float p) {
    const wag::SceneObject* target = m_Target.Get();
    if (!target) return;
    const float t = std::clamp(p, 0.0f, 1.0f);
    GetTransform().SetPosition(glm::mix(m_StartPos, target->GetTransform().Position(), t));
}

void Meat::AddForce() {
    wag::Rigidbody* body = Object().GetComponentInChildren<wag::Rigidbody>();
    if (body) {
        body->m_IsKinematic = false;
        body->m_UseGravity = true;
        // Switched now, so the push lands on a falling body and not on a kinematic one.
        GetEngine().Service<wag::PhysicsSystem>().RefreshBodies(body->Object());
        const wag::SceneObject* target = m_Target.Get();
        const glm::vec3 push = target ? target->GetTransform().Position() - m_StartPos : glm::vec3(0);
        body->AddForce(push, wag::ForceMode::Impulse);
    } else {
        wag::Log::Error("Meat on \"" + Object().Name() + "\": no Rigidbody to pop it out with");
    }
    StartRoutine(Clear());
}

wag::Routine Meat::Clear() {
    co_await wag::WaitSeconds{CLEAR_AFTER};
    GetEngine().Destroy(&Object());
}
