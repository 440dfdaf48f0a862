/*
 * Runs the swatting task from tap to count. OnFirstRun counts the insects that will land, and
 * OnFrame tells a tap from a drag by how long the touch lasted. A tap plays the swat, sweeps for a
 * landed insect to decide on the ouch, and starts Smash, which opens the hit box briefly. The kill
 * itself happens in OnTriggerEnter, which retags the insect and raises `doneFly` until it reaches
 * `countFly`.
 */
#include "game/tools/pests/MagazineControler.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Events.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenPlayer.h"
#include "engine/tween/Tweens.h"
#include "game/app/Const.h"
#include "game/level/GameController.h"
#include "game/tools/ToolKit.h"
#include "game/tools/pests/FliesScript.h"
#include "game/ui/HapticManager.h"

#include <string_view>
#include <utility>

namespace {

// The death clip of each kind of insect, by its object name.
const char* DeathClip(std::string_view name) {
    static constexpr std::pair<std::string_view, const char*> CLIPS[] = {
        {"Fly", "Die"}, {"Con gian", "Gian chet"}, {"Con kien", "Con kien chet"}, {"Con muoi", "Die"}};
    // Names must match exactly: "Con kien" gives "Con kien chet", while a name with a suffix gives
    // null and the insect is swatted without a death clip.
    for (const auto& [kind, clip] : CLIPS)
        if (kind == name) return clip;
    return nullptr;
}

} // namespace

void MagazineControler::OnToolCreate() {
    m_hitBox = GetComponent<wag::BoxCollider>();
    const std::string where = "MagazineControler on \"" + Object().Name() + "\": ";
    if (!m_hitBox) wag::Log::Error(where + "no BoxCollider for the hit window");
    if (!anim) wag::Log::Error(where + "field \"anim\" is not set");
    // Off between swats, so dragging the paper across an insect does not squash it.
    if (wag::BoxCollider* box = m_hitBox.Get()) box->SetEnabled(false);
}

void MagazineControler::UseTool(glm::vec3, float) {
    // No slide in: the newspaper waits where its template puts it.
    ToolKit::MoveCameraTo({m_CameraPosition, m_CameraRotation, m_CameraFov}, *this);
    TweenLevelLights();
    ToolKit::SetTutorial(Const::TUT_8);
}

void MagazineControler::OnFirstRun() {
    for (const FliesScript* path : GetEngine().FindObjectsOfType<FliesScript>())
        if (path->WillLand()) ++countFly;
    if (countFly == 0) {
        // Nothing would ever finish the task; say so and let the level go on.
        wag::Log::Error("MagazineControler on \"" + Object().Name() +
                        "\": the level has no insect that lands");
        // With both counters at 0, DoneAll already holds (0 >= 0).
        NotifyIfDone();
    }
}

void MagazineControler::OnFrame() {
    switch (ToolKit::CurrentTouch()) {
    case ToolKit::Touch::Press:
        m_time = float(wag::Time::GameTime());
        ToolKit::PlaySfx("sfx_button_tap");
        break;
    case ToolKit::Touch::Release:
        // A press at 10.0 s released at 10.2 s is a swat; released at 10.3 s it was a drag.
        if (float(wag::Time::GameTime()) - m_time >= TAP_TIME || done) break;
        if (wag::ClipPlayer* player = anim.Get(); player && !player->IsPlaying()) player->Play();
        if (!CheckMiss()) StartRoutine(ShowMiss());
        StartRoutine(Smash());
        break;
    default:
        break;
    }
}

// Returns true when the swat is on target, despite its name: a landed insect lies in the sphere's
// path along the paper's down direction. Insects in flight or already squashed carry other tags
// and do not count.
bool MagazineControler::CheckMiss() const {
    const wag::Transform& t = GetTransform();
    const wag::Ray ray{t.Position(), -t.Up()};
    for (const wag::Hit& hit : wag::Physics::SphereCastAll(ray, SWEEP_RADIUS, SWEEP_DISTANCE))
        if (hit.object && hit.object->CompareTag(FliesScript::LANDED_TAG)) return true;
    return false;
}

// The gate closes when the picture appears, not at the tap: a miss at 0 s shows the ouch at 0.4 s,
// and new misses are ignored until 0.8 s.
wag::Routine MagazineControler::ShowMiss() {
    if (!show || done) co_return;
    co_await wag::WaitSeconds{MISS_DELAY};
    if (GameController* gc = gameController.Get()) gc->ShowOuch(OUCH_PICTURE);
    wag::Events::Emit("swat_missed", {});
    show = false;
    co_await wag::WaitSeconds{OUCH_GAP};
    show = true;
}

wag::Routine MagazineControler::Smash() {
    // Holds the hit box back after the tap, so the kill comes 0.25 s into the swat.
    co_await wag::WaitSeconds{SMASH_DELAY};
    wag::BoxCollider* box = m_hitBox.Get();
    if (!box) co_return;
    box->SetEnabled(true);
    co_await wag::NextStep{};
    // Fetched again through the Ref, as the collider may have gone during the wait.
    if (wag::BoxCollider* still = m_hitBox.Get()) still->SetEnabled(false);
}

void MagazineControler::OnTriggerEnter(wag::Component& other) {
    wag::SceneObject& bug = other.Object();
    if (!bug.CompareTag(FliesScript::LANDED_TAG) || bug.GetTransform().Position().x >= MAX_X) return;
    if (auto* player = bug.GetComponent<wag::ClipPlayer>())
        if (const char* clip = DeathClip(bug.Name())) player->Play(clip);
    // Stops the flight path's tween, so it cannot carry the squashed insect on.
    if (auto* path = bug.GetComponentInParent<wag::TweenPlayer>()) path->Stop();
    // Destroys only the Rigidbody component; the insect object stays.
    if (auto* body = bug.GetComponent<wag::Rigidbody>()) GetEngine().Destroy(body);
    if (auto* fx = bug.GetComponentInChildren<wag::ParticleSystem>()) fx->Play();
    ToolKit::PlaySfx("sfx_nhao_nhoet");
    ShakeCamera();
    // Losing the landed tag also keeps a later swat from counting this insect twice.
    bug.SetTag(FliesScript::DIRT_TAG);
    ++doneFly;
    wag::Events::Emit("insect_swatted", {{"insect", bug.Name()}, {"swatted", doneFly}, {"count", countFly}});
    HapticManager::Vibrate();
    NotifyIfDone();
}

void MagazineControler::ShakeCamera() {
    wag::Camera* camera = wag::Camera::Main();
    if (!camera) return;
    wag::Transform& t = camera->GetTransform();
    wag::Tweens::ShakePosition(t, SHAKE_TIME, SHAKE_STRENGTH, SHAKE_VIBRATO, SHAKE_RANDOMNESS, true)
        .OnComplete(this, [this] {
            // Sets the exact position of the swatting view, so repeated shakes leave no drift.
            if (wag::Camera* c = wag::Camera::Main()) c->GetTransform().SetPosition(m_CameraPosition);
        });
}
