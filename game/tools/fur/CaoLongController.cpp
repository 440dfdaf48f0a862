/*
 * Shaves hairs by touch. OnFirstRun counts the HairScripts in the level, each unshaved hair
 * entering the trigger lowers that count and starts its own Shaved routine, and CheckDone
 * schedules the end of the task once the count is down to 0.
 */
#include "game/tools/fur/CaoLongController.h"

#include "engine/core/Engine.h"
#include "engine/core/Events.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/app/Const.h"
#include "game/tools/fur/HairScripts.h"
#include "game/ui/HapticManager.h"

void CaoLongController::OnToolCreate() {
    if (!m_eff)
        wag::Log::Error("CaoLongController on \"" + Object().Name() + "\": field \"m_eff\" is not set");
}

void CaoLongController::UseTool(glm::vec3 pos, float time) {
    ToolKit::SetTutorial(Const::TUT_12);
    TaskController::UseTool(pos, time);
    ToolKit::MoveCameraTo({m_CameraPosition, m_CameraRotation, m_CameraFov}, *this);
    TweenLevelLights();
}

void CaoLongController::OnFirstRun() {
    const std::vector<HairScripts*> hairs = GetEngine().FindObjectsOfType<HairScripts>();
    m_countHair = int(hairs.size());
    // The particles take the colour of the first hair found, so one colour serves the whole level.
    if (wag::ParticleSystem* fx = m_eff.Get(); fx && !hairs.empty())
        if (wag::SpriteRenderer* sprite = hairs.front()->Sprite())
            fx->SetColorOverLifetime(true, wag::ParticleGradient::Constant(sprite->GetColor()));
    if (m_countHair <= 0) {
        // Nothing would ever finish the task; say so and let the level go on.
        wag::Log::Error("CaoLongController on \"" + Object().Name() +
                        "\": the level has no HairScripts hair");
        NotifyIfDone();
    }
}

void CaoLongController::OnTriggerEnter(wag::Component& other) {
    HairScripts* hair = other.Object().GetComponent<HairScripts>();
    if (!hair) return;
    if (wag::ParticleSystem* fx = m_eff.Get()) fx->Play();
    // The effect above plays for shaved hairs too, but only an unshaved one may lower the count.
    if (hair->DoneShave) return;
    HapticManager::Vibrate();
    --m_countHair;
    wag::Events::Emit("hair_shaved", {{"hair", hair->Object().Name()}, {"left", m_countHair}});
    StartRoutine(hair->Shaved());
}

void CaoLongController::CheckDone() {
    // NotifyIfDone is invoked by its name as a string, so renaming the method means changing this
    // text as well.
    if (m_countHair <= 0) Invoke("NotifyIfDone", DONE_DELAY);
}
