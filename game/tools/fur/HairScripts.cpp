/*
 * Carries a cut hair from the touch to its removal, and can release its puff beforehand. Shaved()
 * is a routine spread over about 2.3 seconds.
 */
#include "game/tools/fur/HairScripts.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/tools/fur/CaoLongController.h"

wag::SpriteRenderer* HairScripts::Sprite() {
    if (!m_sprite) m_sprite = GetComponent<wag::SpriteRenderer>();
    return m_sprite.Get();
}

wag::Routine HairScripts::Shaved() {
    // Only the handle is read after a wait: the hair may be gone by then.
    const wag::Ref<HairScripts> self = this;
    // Set before the first wait, so the hair is already marked as cut while it tilts and falls.
    DoneShave = true;
    wag::Transform& t = GetTransform();
    glm::vec3 euler = t.EulerAngles();
    // A hair at z 10 ends up somewhere between -20 and 40 degrees. The turn takes 1 second, but
    // the body is added after 0.3, so the hair starts falling while still tilting.
    euler.z += wag::Random::Range(-TILT_DEGREES, TILT_DEGREES);
    wag::Tweens::Rotate(t, euler, TILT_TIME);
    co_await wag::WaitSeconds{FALL_AFTER};
    if (!self) co_return;
    self->Object().AddComponent<wag::Rigidbody>([](wag::Rigidbody& body) {
        body.m_IsKinematic = false;
        body.m_UseGravity = true;
    });
    co_await wag::WaitSeconds{GONE_AFTER_FALL};
    if (!self) co_return;
    HairScripts* hair = self.Get();
    if (CaoLongController* shaver = hair->GetEngine().FindObjectOfType<CaoLongController>())
        shaver->CheckDone();
    hair->GetEngine().Destroy(&hair->Object());
}

void HairScripts::PlayEff() {
    const auto children = GetTransform().Children();
    if (children.empty()) return;
    wag::Transform* first = children.front();
    // The true keeps the world placement, so the puff does not jump when it loses its parent.
    first->SetParent(nullptr, true);
    m_eff = &first->Object();
    if (auto* fx = first->Object().GetComponentInChildren<wag::ParticleSystem>()) fx->Play();
}
