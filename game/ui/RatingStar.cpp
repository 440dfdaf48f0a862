/*
 * Turns the switching on of a star's toggle into a pick reported to the popup above it, and lights
 * the star when the popup asks. OnCreate hides the lit picture and listens to the toggle. Setup
 * supplies the index that is reported, so it has to run before the player can tap.
 */
#include "game/ui/RatingStar.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Toggle.h"
#include "game/ui/ButtonAudio.h"
#include "game/ui/RatingPopupController.h"

wag::Toggle* RatingStar::Switch() {
    if (!m_Toggle) m_Toggle = wag::Ref<wag::Toggle>(GetComponent<wag::Toggle>());
    return m_Toggle.Get();
}

void RatingStar::OnCreate() {
    if (auto* on = m_On.Get()) on->SetActive(false);
    if (wag::Toggle* toggle = Switch()) {
        // The listener holds a reference it can test, so a toggle event that comes after the star
        // is gone is ignored.
        wag::Ref<RatingStar> self(this);
        toggle->onValueChanged.push_back([self](bool value) {
            if (self) self->OnToggleValueChange(value);
        });
    }
}

void RatingStar::Setup(int index) {
    m_Index = index;
}

void RatingStar::OnToggleValueChange(bool value) {
    // Only switching on counts as a pick.
    if (!value) return;
    // A switch is not a button: the tap sound is played here.
    if (auto* audio = GetComponent<ButtonAudio>()) audio->Play();
    if (auto* popup = Object().GetComponentInParent<RatingPopupController>()) popup->OnStarToggleTap(m_Index);
}

void RatingStar::LightUp(float delay) {
    StartRoutine(CoLightUp(delay));
}

wag::Routine RatingStar::CoLightUp(float delay) {
    if (delay > 0) co_await wag::WaitSeconds{delay};
    if (auto* on = m_On.Get()) on->SetActive(true);
    wag::Transform& t = GetTransform();
    t.SetLocalScale(glm::vec3(1));
    wag::Tweens::PunchScale(t, glm::vec3(0.3f, 0.3f, 0), 0.35f, 6, 0.6f);
}
