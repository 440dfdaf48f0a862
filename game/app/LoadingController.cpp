/*
 * Turns the overlay's icon each frame and can switch the overlay off after a delay.
 */
#include "game/app/LoadingController.h"

#include "engine/core/Clock.h"

void LoadingController::OnFrame() {
    if (wag::SceneObject* icon = m_LoadingIcon.Get()) {
        wag::Transform& t = icon->GetTransform();
        // At 50 degrees per second, a frame of 0.02 s turns the icon 1 degree.
        const float step = glm::radians(m_Speed * float(wag::Time::RealDelta()));
        t.SetLocalRotation(t.LocalRotation() * glm::angleAxis(step, glm::vec3(0, 0, 1)));
    }
}

void LoadingController::OnActive(const std::any& data) {
    // The payload is none or a delay after which the overlay switches itself off.
    const int* delay = std::any_cast<int>(&data);
    // The cast gives null for any type but int, so a float delay is ignored.
    if (delay && *delay > 0) StartRoutine(CoDisableAfter(wag::Ref<LoadingController>(this), float(*delay)));
}

wag::Routine LoadingController::CoDisableAfter(wag::Ref<LoadingController> self, float seconds) {
    co_await wag::WaitRealSeconds{seconds};
    // The controller may be destroyed during the wait.
    if (self) self->Object().SetActive(false);
}
