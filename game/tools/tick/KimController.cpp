/*
 * Runs the pliers through one tick after another. Aim finds a tick and ShootTweezer moves the
 * pliers to it; ResetWorm then lets the pull begin, and Pull raises the tick's "Blend" until it
 * comes out. Once the tick is marked `killing`, a press runs TapToKill, whose routine carries it
 * off, and ResetPosition brings the pliers back or leaves the task done. `isPull` blocks a new aim
 * while a tick is held, and `numberOfWorm` counts those left.
 */
#include "game/tools/tick/KimController.h"

#include "engine/anim/StateMachine.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/DragMover.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Colliders.h"
#include "engine/tween/Tweens.h"
#include "game/app/Const.h"
#include "game/level/LimitScript.h"
#include "game/tools/ToolKit.h"
#include "game/tools/tick/VeChoController.h"
#include "game/ui/HapticManager.h"

#include <cmath>

void KimController::UseTool(glm::vec3, float time) {
    // The pliers always come in from below the table, whatever the level asks.
    TaskController::UseTool(IN_FROM, time);
    ToolKit::MoveCameraTo({m_CameraPosition, m_CameraRotation, m_CameraFov}, *this);
    TweenLevelLights();
}

void KimController::OnFirstRun() {
    StartRoutine(CoStart());
}

wag::Routine KimController::CoStart() {
    ToolKit::SetTutorial(Const::TUT_7);
    leanTouch = GetComponent<wag::DragMover>();
    co_await wag::WaitSeconds{START_WAIT};
    wag::Engine& engine = GetEngine();
    planeTouch = engine.FindByName(ToolKit::PLANE_TOUCH);
    numberOfWorm = int(engine.FindAllWithTag(VeChoController::TAG).size());
    // Taken after the wait, as this is the place ResetPosition puts the tool back to after each
    // tick.
    oldPosKim = GetTransform().Position();
    // Set last, so that Aim starts only once the count and the resting place are known.
    m_started = true;
}

void KimController::OnFrame() {
    // Until the start has counted the ticks, the pliers are still sliding in and grip nothing.
    if (m_started && !isPull) Aim();

    const ToolKit::Touch touch = ToolKit::CurrentTouch();
    // A value comes back only when there is a pull to apply this frame.
    if (auto dx = ToolKit::FollowPull(touch, startPoint, m_anchor, isPull, shootTweezerDone, planeTouch))
        Pull(*dx);
    if (touch == ToolKit::Touch::Press) {
        const VeChoController* tick = vecho.Get();
        if (tick && tick->killing && !tick->killed) TapToKill();
    }
}

void KimController::Aim() {
    // The nearest tick on the line decides.
    for (const wag::Hit& hit : ToolKit::AimHits(GetTransform().Position())) {
        if (!hit.object || !hit.object->CompareTag(VeChoController::TAG)) continue;
        // Set before ShootTweezer, which clears it again for an object that turns out not to be a
        // tick.
        isPull = true;
        Worm = hit.object;
        ShootTweezer(*hit.object);
        return;
    }
}

void KimController::ShootTweezer(wag::SceneObject& targetSphere) {
    ToolKit::SetTutorial(Const::TUT_7_2);
    // The finger must let go of the tool here, or it would pull against the move to the tick.
    if (wag::DragMover* drag = leanTouch.Get()) drag->SetEnabled(false);
    vecho = targetSphere.GetComponent<VeChoController>();
    const VeChoController* tick = vecho.Get();
    if (!tick) {
        // Tagged for the pliers but not a tick: drop it so the aim does not stick.
        wag::Log::Error("Pliers: \"" + targetSphere.Name() +
                        "\" is tagged \"VeCho\" but has no VeChoController");
        targetSphere.SetTag("Untagged");
        isPull = false;
        if (wag::DragMover* drag = leanTouch.Get()) drag->SetEnabled(true);
        return;
    }
    wormName = targetSphere.Name();
    m_anchor = true;
    const wag::SceneObject* grip = tick->targetOnSolid.Get();
    // A tick without a grip point is gripped at its own position.
    const glm::vec3 at = (grip ? *grip : targetSphere).GetTransform().Position();
    wag::Tweens::Move(GetTransform(), at, MOVE_TIME).OnComplete(this, [this] {
        // The pull is opened only on arrival, since ResetWorm sets shootTweezerDone.
        ResetWorm();
        if (wag::StateMachine* anim = Anim.Get()) anim->Play("Kep");
        HapticManager::Vibrate();
        ToolKit::PlaySfx("Touch");
    });
}

void KimController::ResetWorm() {
    const VeChoController* tick = vecho.Get();
    // An empty reference replaces the last tick's animation if this tick is gone, so Pull cannot
    // drive the wrong one.
    blend = tick ? tick->vechoAnim : wag::Ref<wag::StateMachine>();
    if (wag::StateMachine* b = blend.Get()) {
        // A tick still waiting for its idle is pulled all the same.
        b->SetEnabled(true);
        b->Play(PULL_STATE);
    }
    shootTweezerDone = true;
}

void KimController::Pull(float dx) {
    GetTransform().Translate(ToolKit::PullOffset(dx));
    wag::StateMachine* b = blend.Get();
    if (!b) return;
    // The size of the movement counts, not its direction: from 0.5, a dx of -0.03 adds 0.15 and
    // gives 0.65, which is past the 0.6 limit.
    const float value = b->GetFloat("Blend") + BLEND_PER_UNIT * std::abs(dx);
    b->SetFloat("Blend", value);
    const VeChoController* tick = vecho.Get();
    const std::string& state = b->CurrentStateName();
    // The state names keep the pull-out from starting again on later frames, when the value is
    // still above the limit.
    if (value <= BLEND_OUT || !tick || tick->killed || state == OUT_STATE || state == OUT_STATE_2) return;
    b->Play(OUT_STATE);
    ToolKit::SetTutorial(Const::TUT_7_3);
    ToolKit::PlaySfx("pulled out worm");
    wag::SceneObject* pliers = Kim.Get();
    wag::SceneObject* held = Worm.Get();
    if (!pliers || !held) return;
    wag::Transform& t = held->GetTransform();
    t.SetParent(&pliers->GetTransform(), true);
    // Both values are relative to the pliers, so they are set after the parent has changed.
    t.SetLocalPosition(tick->posInPliers);
    t.SetLocalEulerAngles(tick->rotInPliers);
}

void KimController::TapToKill() {
    VeChoController* tick = vecho.Get();
    if (!tick || tick->killed) return;
    if (wag::StateMachine* anim = Anim.Get()) anim->Play("Kill");
    if (wag::ParticleSystem* fx = tick->photFX.Get()) fx->Play();
    if (wag::StateMachine* b = blend.Get()) b->Play(DIE_STATE);
    HapticManager::Vibrate();
    ToolKit::PlaySfx("sfx_bop_vecho");
    StartRoutine(MoveWormOutOfScene(KILL_DELAY));
    // From here on a further press does nothing, and Pull no longer starts the pull-out.
    tick->killed = true;
}

void KimController::SetLimit(bool on) {
    if (auto* limit = GetComponent<LimitScript>()) limit->SetEnabled(on);
}

wag::Routine KimController::MoveWormOutOfScene(float delayTime) {
    co_await wag::WaitSeconds{delayTime};
    SetLimit(false);
    wag::SceneObject* pliers = Kim.Get();
    // Remembered before the carry moves the model, so that ResetPosition can bring it back to the
    // same local place.
    const glm::vec3 oldLocal = pliers ? pliers->GetTransform().LocalPosition() : glm::vec3(0);
    // Lowered before `arrive` runs, because ResetPosition decides by it: with two ticks the first
    // leaves 1 and the pliers return, the second leaves 0 and DoneAll holds.
    --numberOfWorm;
    // The tick squashed now; a tick gripped meanwhile is not the one that goes.
    wag::Ref<wag::SceneObject> carried(vecho ? &vecho->Object() : nullptr);
    // Arriving opens the colliders still off on the tagged ticks, which is how a tick with
    // autoEnableSphereCollider cleared comes within reach. Without a pliers model it runs at once,
    // so the tick still goes.
    auto arrive = [this, oldLocal, carried] {
        for (wag::SceneObject* o : GetEngine().FindAllWithTag(VeChoController::TAG))
            if (auto* c = o->GetComponent<wag::SphereCollider>(); c && !c->Enabled()) c->SetEnabled(true);
        if (wag::SceneObject* tick = carried.Get()) GetEngine().Destroy(tick);
        ResetPosition(oldLocal);
    };
    if (pliers)
        wag::Tweens::MoveX(pliers->GetTransform(), posz, CARRY_TIME).OnComplete(this, arrive);
    else
        arrive();
    // Shorter than the 1 second carry: the grip is freed half a second before the pliers arrive,
    // which is why `arrive` holds its own reference to the tick.
    co_await wag::WaitSeconds{FREE_WAIT};

    // A tool whose task is done is on its way out and stays out of the finger's reach.
    if (wag::DragMover* drag = leanTouch.Get(); drag && !done) drag->SetEnabled(true);
    ToolKit::SetPlaneTouch(planeTouch, false);
    shootTweezerDone = false;
    isPull = false;
}

void KimController::ResetPosition(glm::vec3 oldPosition) {
    // The tool itself jumps back, while the model below it slides home on its own local position.
    GetTransform().SetPosition(oldPosKim);
    if (numberOfWorm > 0) {
        if (wag::SceneObject* pliers = Kim.Get())
            wag::Tweens::MoveLocal(pliers->GetTransform(), oldPosition, RETURN_TIME).OnComplete(this, [this] {
                // The hint and the limit return only when the slide is over; with no tick left,
                // neither does.
                ToolKit::SetTutorial(Const::TUT_7);
                SetLimit(true);
            });
        if (wag::StateMachine* anim = Anim.Get()) anim->Play("Idle");
    }
    NotifyIfDone();
}
