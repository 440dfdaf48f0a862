/*
 * Runs the grip, pull and carry-off as a cycle of frame updates and timed routines. CoStart
 * prepares the positions, the models and the count; OnFrame then aims until a hit sets isPull,
 * ShootTweezer sends the tweezers there, and ResetWorm ends the jump by setting shootTweezerDone.
 * A worm comes out when Pull drives its Blend value past BLEND_OUT, a solid through PullSolid.
 * Both end in MoveWormOutOfScene, which lowers numberOfWorm through ResetPosition and clears the
 * two flags so that aiming can start again.
 */
#include "game/tools/worm/TweezerController.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/anim/StateMachine.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/DragMover.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/resources/Template.h"
#include "game/app/Const.h"
#include "game/level/LimitScript.h"
#include "game/level/TaskController.h"
#include "game/tools/ToolKit.h"
#include "game/tools/worm/WormController.h"
#include "game/tools/worm/WormReplaceController.h"
#include "game/ui/HapticManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Climbs the given number of parents and returns null when the chain is shorter than that, so
// callers must check the result.
wag::SceneObject* Ancestor(wag::SceneObject* o, int levels) {
    for (int i = 0; i < levels && o; ++i)
        o = o->Parent();
    return o;
}

std::string Text(glm::vec3 v) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", double(v.x), double(v.y), double(v.z));
    return buf;
}

WormReplaceController* ModelCtrl(const wag::Ref<wag::SceneObject>& model) {
    wag::SceneObject* o = model.Get();
    return o ? o->GetComponent<WormReplaceController>() : nullptr;
}

// The fallback lets calls be nested into a list of choices, as ShootTweezer does, where the first
// object that exists gives the position.
glm::vec3 PositionOf(const wag::Ref<wag::SceneObject>& o, glm::vec3 otherwise) {
    const wag::SceneObject* p = o.Get();
    return p ? p->GetTransform().Position() : otherwise;
}

} // namespace

void TweezerController::OnFirstRun() {
    // This must be noted before the first grip, because ResetWorm fills an empty blend and the two
    // cases could not be told apart afterwards.
    m_blendFromTemplate = bool(blend);
    StartRoutine(CoStart());
}

wag::Routine TweezerController::CoStart() {
    wag::Engine& engine = GetEngine();
    for (wag::SceneObject* pos : engine.FindAllWithTag(POS_TAG))
        sampleWorm.emplace_back(pos);
    // During this wait m_started is still false, so OnFrame does not aim before the count and the
    // models are ready.
    co_await wag::WaitSeconds{START_WAIT};

    wag::SceneObject* holder = Object().Parent();
    tweezerHolder = holder;
    // A holder inside this tool is preferred; the search by name through the whole scene is only
    // the fallback.
    wag::SceneObject* wormHolder = holder ? holder->FindChild(WORM_HOLDER) : nullptr;
    tweezerWormHolder = wormHolder ? wormHolder : engine.FindByName(WORM_HOLDER);
    if (wag::SceneObject* wh = tweezerWormHolder.Get())
        twWormHolderStartPos = wh->GetTransform().LocalPosition();
    tweezerAnimCtrl = GetComponent<wag::StateMachine>();
    if (holder) {
        startPos = holder->GetTransform().Position();
        leanTouch = holder->GetComponent<wag::DragMover>();
    }
    planeTouch = engine.FindByName(ToolKit::PLANE_TOUCH);
    // Worms and solids share one count, and each finished carry-off takes one off it. DoneAll is
    // true once it reaches zero.
    numberOfWorm = int(engine.FindAllWithTag(WORM_TAG).size() + engine.FindAllWithTag(SOLID_TAG).size());

    // The order matters because CreateWormReplace pairs positions with templates by index. Found
    // as A, B, C, the list becomes C, B, A, and an object named FIRST_POS then replaces the first
    // entry, giving FIRST_POS, B, A.
    std::reverse(sampleWorm.begin(), sampleWorm.end());
    if (wag::SceneObject* first = engine.FindByName(FIRST_POS)) {
        if (sampleWorm.empty())
            sampleWorm.emplace_back(first);
        else
            sampleWorm[0] = first;
    }

    // When a worm names its own place, only the first template gets a model now, and it stands
    // there. Other kinds get theirs in ShootTweezer when they are first gripped.
    if (WormController* placed = FindPosWormReplaceOfWormController()) {
        auto tmpl = wormReplacePrefab.empty() ? nullptr : wormReplacePrefab.front().Get();
        if (tmpl)
            wormReplaceList.emplace_back(MakeModel(*tmpl, placed->positionForReplaceWorm->GetTransform()));
    } else {
        CreateWormReplace();
    }
    m_started = true;
}

WormController* TweezerController::FindPosWormReplaceOfWormController() const {
    for (WormController* worm : GetEngine().FindObjectsOfType<WormController>())
        if (worm->positionForReplaceWorm) return worm;
    return nullptr;
}

wag::SceneObject* TweezerController::MakeModel(const wag::Template& tmpl, const wag::Transform& at) {
    wag::SceneObject* model = wag::Templates::Instantiate(tmpl);
    if (!model) return nullptr;
    wag::Transform& t = model->GetTransform();
    t.SetPosition(at.Position());
    t.SetRotation(at.Rotation());
    // The start is recorded after the model has been placed, since this is the pose PutAway relies
    // on later.
    if (auto* ctrl = model->GetComponent<WormReplaceController>())
        ctrl->SetStartTransform(t.Position(), t.EulerAngles());
    else
        wag::Log::Error(tmpl.Path() + ": a worm model needs a WormReplaceController on its root");
    model->SetActive(false);
    return model;
}

void TweezerController::CreateWormReplace() {
    for (size_t k = 0; k < wormReplacePrefab.size(); ++k) {
        auto tmpl = wormReplacePrefab[k].Get();
        const wag::SceneObject* pos = k < sampleWorm.size() ? sampleWorm[k].Get() : nullptr;
        if (!tmpl) continue;
        // A level without worms of this kind places no model for it.
        if (!pos) {
            // The empty entry holds this template's place, because ModelFor finds models by index.
            wormReplaceList.emplace_back();
            continue;
        }
        wormReplaceList.emplace_back(MakeModel(*tmpl, pos->GetTransform()));
    }
}

wag::SceneObject* TweezerController::ModelFor(const std::string& name) const {
    // Every name other than RED_WORM uses the first model. The result is null when the list is too
    // short or the model has been destroyed, and ShootTweezer then makes a new one.
    const size_t k = name == RED_WORM ? 1 : 0;
    return k < wormReplaceList.size() ? wormReplaceList[k].Get() : nullptr;
}

void TweezerController::OnFrame() {
    wag::SceneObject* holder = tweezerHolder.Get();
    if (!holder) return;

    // The bounds apply only while the finger moves the tool. A grip disables the DragMover, so a
    // pull may take the holder beyond them.
    if (wag::DragMover* drag = leanTouch.Get(); drag && drag->Enabled()) {
        wag::Transform& t = holder->GetTransform();
        const glm::vec3 p = t.Position();
        const glm::vec3 clamped = glm::clamp(p, glm::vec3(minX, minY, minZ), glm::vec3(maxX, maxY, maxZ));
        if (clamped != p) t.SetPosition(clamped);
    }

    // Aiming comes before the pull, so a grip made in this frame has already set isPull and
    // m_anchor when FollowPull reads them.
    if (!isPull && m_started) Aim();

    if (auto dx = ToolKit::FollowPull(ToolKit::CurrentTouch(), startPoint, m_anchor, isPull, shootTweezerDone,
                                      planeTouch))
        Pull(*dx);
}

void TweezerController::Aim() {
    const wag::SceneObject* holder = tweezerHolder.Get();
    // The first match along the line decides; a later one in the same cast is not a second grab.
    for (const wag::Hit& hit : ToolKit::AimHits(holder->GetTransform().Position())) {
        wag::SceneObject* o = hit.object;
        if (!o) continue;
        wag::SceneObject* target = nullptr;
        // A sphere stands for the worm SPHERE_DEPTH levels above it, while a solid is its own
        // target. Other hits, and spheres without enough parents, are passed over.
        if (o->CompareTag(SPHERE_TAG))
            target = Ancestor(o, SPHERE_DEPTH);
        else if (o->CompareTag(SOLID_TAG))
            target = o;
        if (!target) continue;
        // Set before the call because ShootTweezer clears it again when the target turns out not
        // to be pullable.
        isPull = true;
        Worm = target;
        ShootTweezer();
        return;
    }
}

void TweezerController::ShootTweezer() {
    if (wag::DragMover* drag = leanTouch.Get()) drag->SetEnabled(false);
    ToolKit::SetTutorial(Const::TUT_3_2);
    wag::SceneObject* worm = Worm.Get();
    wormCtrl = worm ? worm->GetComponent<WormController>() : nullptr;
    WormController* ctrl = wormCtrl.Get();
    if (!ctrl) {
        // Tagged for the tweezers but not made to be pulled: drop it so the aim does not stick.
        wag::Log::Error("Tweezers: \"" + (worm ? worm->Name() : std::string("?")) +
                        "\" is tagged to be pulled but has no WormController");
        // Without its tag the object is no longer a match for Aim; clearing isPull and enabling
        // the drag again lets the player go on.
        if (worm) worm->SetTag("Untagged");
        isPull = false;
        if (wag::DragMover* drag = leanTouch.Get()) drag->SetEnabled(true);
        return;
    }
    wormName = worm->Name();
    m_anchor = true;
    // The return tweens move the same two transforms as the tweens started below, so they must
    // stop first or both would write the position.
    m_backTweezers.Kill();
    m_backHolder.Kill();
    // An empty blend makes ResetWorm take the state machine of the model for this worm, not that
    // of the last one. One set by the template is kept.
    if (!m_blendFromTemplate) blend.Reset();

    wag::SceneObject* wormHolder = tweezerWormHolder.Get();
    if (ctrl->notWorm) {
        const glm::vec3 at = worm->GetTransform().Position();
        if (wormHolder) wag::Tweens::Move(wormHolder->GetTransform(), at, MOVE_TIME).SetOwner(this);
        wag::Ref<wag::SceneObject> solid(worm);
        wag::Tweens::Move(GetTransform(), PositionOf(ctrl->targetOnSolid, at), MOVE_TIME)
            .SetEase(wag::Ease::InOutBack)
            .OnComplete(this, [this, solid] {
                // The solid is attached only once the tweezers have arrived, so it does not move
                // along with the jump. From then on it follows them.
                if (wag::SceneObject* s = solid.Get()) s->GetTransform().SetParent(&GetTransform(), true);
            });
    } else {
        wag::SceneObject* model = ModelFor(wormName);
        if (!model) {
            // The model of this kind went with an earlier hole: a fresh one stands in this worm's place.
            const size_t k = wormName == RED_WORM ? 1 : 0;
            auto tmpl = k < wormReplacePrefab.size() ? wormReplacePrefab[k].Get() : nullptr;
            if (tmpl && (model = MakeModel(*tmpl, worm->GetTransform()))) {
                // Growing the list to k + 1 leaves empty entries below, for example index 0 when a
                // red worm is the first to need a model.
                if (wormReplaceList.size() <= k) wormReplaceList.resize(k + 1);
                wormReplaceList[k] = model;
            }
        }
        wormReplace = model;
        if (auto* modelCtrl = ModelCtrl(wormReplace))
            if (auto mat = ctrl->GetMaterial()) modelCtrl->SetColor(*mat);
        // The holder goes where the model will show, so the model does not jump when it follows.
        const glm::vec3 shown = PositionOf(ctrl->positionForReplaceWorm,
                                           PositionOf(wormReplace, worm->GetTransform().Position()));
        if (wormHolder) wag::Tweens::Move(wormHolder->GetTransform(), shown, MOVE_TIME).SetOwner(this);
        // The grip point is the worm's own place if it has one, else its first sphere, else the
        // spot where the model will show; a worm without spheres is gripped at its own position.
        const glm::vec3 grip = PositionOf(ctrl->positionForReplaceWorm,
                                          ctrl->spheres.empty() ? worm->GetTransform().Position()
                                                                : PositionOf(ctrl->spheres.front(), shown));
        wag::Tweens::Move(GetTransform(), grip, MOVE_TIME).SetEase(wag::Ease::InOutBack).SetOwner(this);
    }
    // The routine waits MOVE_TIME, the same 0.2 s as the tweens above, so the swap to the model
    // falls at the end of the jump.
    StartRoutine(ResetWorm());
}

wag::Routine TweezerController::ResetWorm() {
    co_await wag::WaitSeconds{MOVE_TIME};
    HapticManager::Vibrate();
    ToolKit::PlaySfx("Touch");
    if (wag::StateMachine* anim = tweezerAnimCtrl.Get()) anim->SetBool("isUse", true);
    WormController* ctrl = wormCtrl.Get();
    if (ctrl && !ctrl->notWorm) {
        if (wag::SceneObject* worm = Worm.Get()) worm->SetActive(false);
        if (wag::SceneObject* model = wormReplace.Get()) {
            wag::Transform& t = model->GetTransform();
            if (const wag::SceneObject* place = ctrl->positionForReplaceWorm.Get()) {
                const glm::vec3 p = place->GetTransform().Position();
                wag::Log::Message("wormCtrl.positionForReplaceWorm.position: " + Text(p) +
                                  "wormReplace.transform.position: " + Text(t.Position()));
                t.SetPosition(p);
                wag::Log::Message("wormReplace.transform.position: " + Text(t.Position()));
            }
            model->SetActive(true);
            // Filled only when empty, so a state machine given by the template drives the pulls of
            // all models.
            if (!blend) blend = model->GetComponent<wag::StateMachine>();
            if (wag::StateMachine* b = blend.Get()) {
                b->SetBool("IsPull", true);
                // Each pull starts from nothing, also on a model that already pulled a worm of this hole.
                b->SetFloat("Blend", 0);
            }
            // The model is reused for other worms of its kind, so the target, hole and burst are
            // handed over at each grip.
            if (auto* modelCtrl = model->GetComponent<WormReplaceController>()) {
                modelCtrl->SetTarget(tweezerWormHolder.Get());
                modelCtrl->setHole(ctrl->hole.Get());
                modelCtrl->setParticle(ctrl->photFX.Get());
            }
        }
    }
    // Set last, when the model is active and its Blend is at zero, because FollowPull takes this
    // flag as the sign that the grip is complete.
    shootTweezerDone = true;
}

void TweezerController::Pull(float dx) {
    if (wag::SceneObject* holder = tweezerHolder.Get())
        holder->GetTransform().Translate(ToolKit::PullOffset(dx));
    const WormController* ctrl = wormCtrl.Get();
    wag::StateMachine* b = blend.Get();
    // A solid only moves with the holder; it has no Blend to raise and comes out through
    // PullSolid.
    if (!ctrl || ctrl->notWorm || !b) return;
    // The distance adds up over the frames regardless of its sign. Drags adding up to 0.05 units
    // give 1.0, and 0.1 units give 2.0, which is past the 1.9 of BLEND_OUT.
    const float value = b->GetFloat("Blend") + BLEND_PER_UNIT * std::abs(dx);
    b->SetFloat("Blend", value);
    const WormReplaceController* model = ModelCtrl(wormReplace);
    // Once OUT_STATE is playing, further dragging does not start a second carry-off, which would
    // lower numberOfWorm twice for one worm.
    if (value > BLEND_OUT && model && !model->isPlayPhot && b->CurrentStateName() != OUT_STATE) {
        b->Play(OUT_STATE);
        HapticManager::Vibrate();
        ToolKit::PlaySfx("pulled out worm");
        ToolKit::PlaySfx("Liquid");
        StartRoutine(MoveWormOutOfScene(WORM_OUT_DELAY));
    }
}

void TweezerController::PullSolid(wag::SceneObject& solid) {
    // Only the solid in the tweezers counts, and only once: brushing the hole again on the way out
    // does not start a second carry-off.
    const WormController* ctrl = wormCtrl.Get();
    if (!isPull || Worm.Get() != &solid || !ctrl || !ctrl->notWorm || effPhutisDone) return;
    ToolKit::PlaySfx("pulled out worm");
    // A burst answers the pull-out, as it does for a worm.
    if (wag::ParticleSystem* fx = ctrl->photFX.Get()) fx->Play();
    // Stays set until PutAway hides this solid, so the next solid can be pulled out after that.
    effPhutisDone = true;
    StartRoutine(MoveWormOutOfScene(SOLID_OUT_DELAY));
}

// Switches the limits of the holder and of the tweezers together: off for the carry-off, on again
// in ResetPosition.
void TweezerController::SetLimits(bool on) {
    if (wag::SceneObject* holder = tweezerHolder.Get())
        if (auto* limit = holder->GetComponent<LimitScript>()) limit->SetEnabled(on);
    if (auto* limit = GetComponent<LimitScript>()) limit->SetEnabled(on);
}

bool TweezerController::TaskReported() const {
    const wag::SceneObject* holder = tweezerHolder.Get();
    const TaskController* task = holder ? holder->GetComponent<TaskController>() : nullptr;
    return task && task->done;
}

// Carries the catch away and readies the tool in timed steps. For a worm the carry-off starts
// after 1 s, ResetPosition follows at 1.3 s and the tool is free at 1.8 s; for a solid the times
// are 0.5 s, 0.8 s and 1.3 s.
wag::Routine TweezerController::MoveWormOutOfScene(float delayTime) {
    SetLimits(false);
    co_await wag::WaitSeconds{delayTime};

    const WormController* ctrl = wormCtrl.Get();
    const bool solid = ctrl && ctrl->notWorm;
    // Local Refs are kept because the tool is free again before the 1 s carry tween ends. A new
    // grip could by then have changed wormReplace and Worm, and PutAway would hide the wrong
    // object.
    wag::Ref<wag::SceneObject> model = solid ? wag::Ref<wag::SceneObject>() : wormReplace;
    wag::Ref<wag::SceneObject> carried = solid ? Worm : wag::Ref<wag::SceneObject>();

    wag::Transform& tw = GetTransform();
    // Only the local x changes, to -3 with the default posz; y and z keep their current values.
    wag::Tweens::MoveLocal(tw, {-posz, tw.LocalPosition().y, tw.LocalPosition().z}, timeMove).SetOwner(this);
    if (wag::SceneObject* wh = tweezerWormHolder.Get()) {
        wag::Transform& t = wh->GetTransform();
        wag::Tweens::MoveLocal(t, {-posz, t.LocalPosition().y, t.LocalPosition().z}, timeMove)
            .OnComplete(this, [this, model, carried] { PutAway(model, carried); });
    } else {
        // With no holder there is no tween whose end could trigger this, so the catch is put away
        // at once.
        PutAway(model, carried);
    }
    if (solid) {
        // A solid has no model, so the clip is played on its hole directly; for a worm the model
        // does it.
        wag::SceneObject* hole = ctrl->hole.Get();
        if (auto* clip = hole ? hole->GetComponent<wag::ClipPlayer>() : nullptr) clip->Play();
    } else {
        PlayHoleAnim();
    }
    co_await wag::WaitSeconds{CLOSE_WAIT};

    // A model destroyed here leaves its list entry empty, and ShootTweezer builds a new one for
    // the next worm of that kind. PutAway copes with the model being gone.
    if (WormReplaceController* m = ModelCtrl(model); m && m->findHole()) GetEngine().Destroy(&m->Object());
    // This lowers the count and notifies the task, so it must come before TaskReported is asked
    // below.
    ResetPosition();
    if (wag::StateMachine* anim = tweezerAnimCtrl.Get()) anim->SetBool("isUse", false);
    co_await wag::WaitSeconds{FREE_WAIT};

    // A tool whose task is done is on its way out and stays out of the finger's reach.
    if (wag::DragMover* drag = leanTouch.Get(); drag && !TaskReported()) drag->SetEnabled(true);
    ToolKit::SetPlaneTouch(planeTouch, false);
    shootTweezerDone = false;
    isPull = false;
    // After the last catch the tweezers are not brought back.
    if (numberOfWorm > 0) {
        m_backTweezers = wag::Tweens::MoveLocal(tw, glm::vec3(0), timeMove).SetOwner(this);
        if (wag::SceneObject* wh = tweezerWormHolder.Get())
            m_backHolder =
                wag::Tweens::MoveLocal(wh->GetTransform(), twWormHolderStartPos, timeMove).SetOwner(this);
    }
    co_await wag::WaitSeconds{timeMove + 0.2f};
}

void TweezerController::PutAway(wag::Ref<wag::SceneObject> model, wag::Ref<wag::SceneObject> solid) {
    if (wag::SceneObject* m = model.Get()) {
        if (auto* ctrl = m->GetComponent<WormReplaceController>()) ctrl->GetStartTransform();
        m->SetActive(false);
    }
    if (wag::SceneObject* s = solid.Get()) {
        s->SetActive(false);
        effPhutisDone = false;
        // Cleared only if this solid is still the held one, so that a grip made in the meantime
        // keeps its controller.
        if (Worm.Get() == s) wormCtrl.Reset();
    }
}

void TweezerController::PlayHoleAnim() {
    const wag::SceneObject* worm = Worm.Get();
    // Either the name STILL_WORM or the worm tag is enough for the hole animation; anything else
    // leaves the hole as it is.
    if (wormName != WormController::STILL_WORM && !(worm && worm->CompareTag(WORM_TAG))) return;
    if (auto* m = ModelCtrl(wormReplace)) m->PlayHoleAnim();
}

void TweezerController::ResetPosition() {
    if (wag::SceneObject* holder = tweezerHolder.Get()) {
        holder->GetTransform().SetPosition(startPos);
        // The count drops before NotifyIfDone, since DoneAll of the holder's task reads it through
        // this component. In the other order the last worm would still be counted as left.
        --numberOfWorm;
        SetLimits(true);
        if (numberOfWorm > 0) ToolKit::SetTutorial(Const::TUT_3);
        if (auto* task = holder->GetComponent<TaskController>()) task->NotifyIfDone();
        return;
    }
    // Without a holder there is no position to restore and no task to notify, but the catch still
    // counts.
    --numberOfWorm;
}

void TweezerController::OnDestroy() {
    // The models are scene roots of their own; they go with the tool.
    for (const auto& model : wormReplaceList)
        if (wag::SceneObject* m = model.Get()) GetEngine().Destroy(m);
}
