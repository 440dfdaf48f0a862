/*
 * Moves a flea through an endless chain of tweens until it is caught. FleaFly picks a marker,
 * turns the flea to it, jumps, and calls itself again when the jump completes. Catch only sets
 * `die` and the nozzle; from then on FleaFly refuses to start a hop and OnFrame pulls the flea in.
 */
#include "game/tools/pests/FleaController.h"

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "game/tools/ToolKit.h"
#include "game/tools/pests/FleaData.h"
#include "game/ui/HapticManager.h"

#include <algorithm>

namespace {
// The time divides by the way to go: a target right under the flea would stall it for good.
constexpr float MIN_DISTANCE = 0.05f;
} // namespace

void FleaController::OnFirstRun() {
    if (const wag::SceneObject* parent = Object().Parent()) m_fleaData = parent->GetComponent<FleaData>();
    // A private copy, so this flea can drop dead markers without touching the list of the others.
    // FleaData must have filled its list by now.
    if (const FleaData* data = m_fleaData.Get()) m_lstFleaData = data->posFlea;
    GetTransform().SetLocalEulerAngles({180, float(wag::Random::RangeInt(0, 360)), 0});
    FleaFly();
}

void FleaController::FleaFly() {
    if (die) return;
    const FleaData* data = m_fleaData.Get();
    std::erase_if(m_lstFleaData, [](const wag::Ref<wag::SceneObject>& t) { return !t; });
    // Returning here starts no tween, so the chain ends until something calls FleaFly again.
    if (!data || m_lstFleaData.empty()) return;
    const wag::SceneObject& target =
        *m_lstFleaData[size_t(wag::Random::RangeInt(0, int(m_lstFleaData.size())))].Get();
    const float power = wag::Random::Range(JUMP_POWER_MIN, JUMP_POWER_MAX);
    // The jump goes to the target's local coordinates taken as world ones, as the markers sit
    // under an unmoved parent.
    const glm::vec3 end = target.GetTransform().LocalPosition();
    const float d = std::max(glm::distance(GetTransform().Position(), end), MIN_DISTANCE);
    // A longer way gives a shorter time: a drawn 1.5 takes 3 s over a distance of 0.5 but 0.5 s
    // over 3. At the 0.05 floor it takes 30 s.
    const float hopTime = wag::Random::Range(data->SpeedFlyMin, data->SpeedFlyMax) / d;
    const float turnTime = wag::Random::Range(data->SpeedRotMin, data->SpeedRotMax) / d;
    wag::Transform& t = GetTransform();
    wag::Tweens::LookAt(t, target.GetTransform().Position(), turnTime)
        .OnComplete(this, [this, end, power, hopTime] {
            wag::Tweens::Jump(GetTransform(), end, power, 1, hopTime).OnComplete(this, [this] { FleaFly(); });
        });
}

void FleaController::Catch(wag::SceneObject& nozzle) {
    miengOng = &nozzle;
    die = true;
}

void FleaController::OnFrame() {
    if (!die) return;
    const wag::SceneObject* nozzle = miengOng.Get();
    if (!nozzle) return;
    // A turn or hop still running would go on moving the flea against the pull.
    wag::Tweens::Kill(Object());
    wag::Transform& t = GetTransform();
    const glm::vec3 goal = nozzle->GetTransform().Position();
    t.LookAt(goal);
    // Covers a share of the remaining way: about 1/6 at 60 frames a second. The cap at 1 keeps a
    // frame longer than 0.1 s from overshooting the nozzle.
    const float step = std::min(1.0f, float(wag::Time::Delta()) * SUCK_RATE);
    t.SetPosition(t.Position() + (goal - t.Position()) * step);
    if (glm::distance(t.Position(), goal) >= SUCK_REACH) return;
    HapticManager::Vibrate();
    ToolKit::PlaySfx("Pop_Flea");
    GetEngine().Destroy(&Object());
}
