/*
 * Catches fleas through a trigger box and ends the task when the flea container has no children
 * left. UseTool keeps the box off until SuckOnceIn enables it after the entry time. Each catch
 * then hands the flea to the nozzle, reports how many are left and starts a delayed check, so the
 * end of the task follows from the container and not from a counter kept here.
 */
#include "game/tools/care/MayHutBuiController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Events.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "game/app/Const.h"
#include "game/tools/ToolKit.h"
#include "game/tools/pests/FleaController.h"
#include "game/tools/pests/FleaData.h"

void MayHutBuiController::OnToolCreate() {
    if (!MiengOng)
        wag::Log::Error("MayHutBuiController on \"" + Object().Name() + "\": field \"MiengOng\" is not set");
}

void MayHutBuiController::UseTool(glm::vec3 pos, float time) {
    TaskController::UseTool(pos, time);
    TweenLevelLights();
    m_suction = GetComponent<wag::Collider>();
    if (wag::Collider* box = m_suction.Get()) box->SetEnabled(false);
    StartRoutine(SuckOnceIn(time));
}

wag::Routine MayHutBuiController::SuckOnceIn(float time) {
    co_await wag::WaitSeconds{time};
    if (wag::Collider* box = m_suction.Get()) box->SetEnabled(true);
}

void MayHutBuiController::OnFirstRun() {
    fleaData = GetEngine().FindObjectOfType<FleaData>();
    ToolKit::SetTutorial(Const::TUT_6);
    if (!fleaData) {
        // Nothing would ever finish the task; say so and let the level go on.
        wag::Log::Error("MayHutBuiController on \"" + Object().Name() +
                        "\": the level has no flea container (FleaData)");
        NotifyIfDone();
    }
}

// A caught flea still counts here for as long as it is a child of the container, which is why the
// check after a catch has to wait. A level without a container counts as done, so the NotifyIfDone
// call in OnFirstRun is not held up by this test.
bool MayHutBuiController::DoneAll() {
    const FleaData* data = fleaData.Get();
    return !data || data->GetTransform().Children().empty();
}

void MayHutBuiController::OnTriggerEnter(wag::Component& other) {
    wag::SceneObject& flea = other.Object();
    if (!flea.CompareTag(FleaController::TAG)) return;
    FleaController* bug = flea.GetComponent<FleaController>();
    // A flea already marked die may touch the box again on its way; it must not be caught or
    // reported twice.
    if (!bug || bug->die) return;
    bug->Catch(MiengOng ? *MiengOng.Get() : Object());
    // Counts only fleas not marked die, so the reported number can reach 0 while DoneAll still
    // sees children.
    size_t left = 0;
    if (const FleaData* data = fleaData.Get())
        for (const wag::Transform* child : data->GetTransform().Children())
            if (const auto* f = child->Object().GetComponent<FleaController>(); f && !f->die) ++left;
    wag::Events::Emit("flea_caught", {{"flea", flea.Name()}, {"left", left}});
    StartRoutine(CheckLater());
}

wag::Routine MayHutBuiController::CheckLater() {
    co_await wag::WaitSeconds{CHECK_DELAY};
    NotifyIfDone();
}

void MayHutBuiController::NonuseTool(glm::vec3 pos, float time) {
    TaskController::NonuseTool(pos, time);
    if (wag::ParticleSystem* suction = eff.Get()) suction->Stop();
    if (auto* sound = GetComponent<wag::AudioSource>()) sound->Stop();
}
