/*
 * Copies the target's position onto this model once a frame, and keeps the state of the current
 * pull in isPlayPhot. PlayPhotFX raises that flag, IsPulledOut reads it, and GetStartTransform
 * clears it for the next worm, going back to the pose saved by SetStartTransform.
 */
#include "game/tools/worm/WormReplaceController.h"

#include "engine/anim/StateMachine.h"
#include "engine/core/Engine.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/MeshRenderer.h"
#include "game/tools/worm/WormController.h"

wag::StateMachine* WormReplaceController::Anim() const {
    return GetComponent<wag::StateMachine>();
}

void WormReplaceController::OnFirstRun() {
    if (wag::StateMachine* anim = Anim()) anim->SetTrigger("Idle");
}

void WormReplaceController::OnFrame() {
    if (wag::SceneObject* target = _target.Get())
        GetTransform().SetPosition(target->GetTransform().Position());
}

void WormReplaceController::SetStartTransform(glm::vec3 pos, glm::vec3 rot) {
    m_StartPos = pos;
    m_StartRot = rot;
}

void WormReplaceController::GetStartTransform() {
    wag::Transform& t = GetTransform();
    // This position lasts only while _target is empty; with a target set, the next OnFrame moves
    // the model back onto it.
    t.SetPosition(m_StartPos);
    t.SetEulerAngles(m_StartRot);
    if (wag::StateMachine* anim = Anim()) anim->SetTrigger("reset");
    isPlayPhot = false;
}

void WormReplaceController::SetColor(const wag::Material& mat) {
    for (wag::MeshRenderer* r : Object().GetComponentsInChildren<wag::MeshRenderer>(true)) {
        // Only the direct parent's name is compared, so a renderer nested deeper under "eyes" is
        // recoloured.
        const wag::SceneObject* parent = r->Object().Parent();
        if (parent && parent->Name() == EYES) continue;
        r->SetMaterials({mat});
    }
}

bool WormReplaceController::findHole() const {
    const wag::SceneObject* hole = _hole.Get();
    for (const WormController* worm : GetEngine().FindObjectsOfType<WormController>())
        if (worm->IsActiveAndEnabled() && worm->hole.Get() == hole) return false;
    return true;
}

void WormReplaceController::PlayHoleAnim() {
    if (!findHole()) return;
    wag::SceneObject* hole = _hole.Get();
    if (auto* anim = hole ? hole->GetComponent<wag::StateMachine>() : nullptr) anim->Play(CLOSE_STATE);
}

void WormReplaceController::PlayPhotFX() {
    if (wag::ParticleSystem* fx = _photFX.Get()) fx->Play();
    // Set even without a particle system, so IsPulledOut does not depend on the effect being
    // there.
    isPlayPhot = true;
}

bool WormReplaceController::IsPulledOut(const wag::SceneObject* target) const {
    return isPlayPhot && target && _target.Get() == target;
}

void WormReplaceController::SetTarget(wag::SceneObject* target) {
    _target = target;
}

void WormReplaceController::setHole(wag::SceneObject* hole) {
    _hole = hole;
}

void WormReplaceController::setParticle(wag::ParticleSystem* photFX) {
    _photFX = photFX;
}
