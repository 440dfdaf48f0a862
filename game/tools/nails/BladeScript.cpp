/*
 * Turns a short tap into a squeeze of the clippers and, over a claw, into a timed cut. Tap() casts
 * along the blade and sorts the hits into paw, claw and anything else. CuttingNail() then moves
 * the clippers, splits the mesh and has CheckDone() cast again for the markers that decide whether
 * the cut counts. Progress is kept twice: in this blade's doneNail, which serves the event, and in
 * the clippers' own count, which their DoneAll() reads. isCutting holds off a second cut until the
 * stroke has returned.
 */
#include "game/tools/nails/BladeScript.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/Events.h"
#include "engine/core/Log.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshSlicer.h"
#include "engine/tween/Tweens.h"
#include "game/tools/ToolKit.h"
#include "game/tools/nails/BamMongTayController.h"
#include "game/tools/nails/CatMongTayController.h"
#include "game/tools/nails/NailRingScript.h"
#include "game/ui/HapticManager.h"

#include <algorithm>

namespace {

// The ring among an object's children, if it has one.
NailRingScript* RingAmong(const wag::SceneObject* parent) {
    // Only direct children are searched. Callers pass the parent of what was hit, so the ring is
    // looked for among the siblings of that object.
    if (!parent) return nullptr;
    for (wag::Transform* child : parent->GetTransform().Children())
        if (auto* ring = child->Object().GetComponent<NailRingScript>()) return ring;
    return nullptr;
}

constexpr float TIP_LIFE = 2.0f; // a fallen tip is cleared away once it is out of sight

} // namespace

void BladeScript::OnCreate() {
    if (capMaterial.Empty())
        wag::Log::Error("BladeScript on \"" + Object().Name() + "\": field \"capMaterial\" is not set");
}

void BladeScript::OnFirstRun() {
    // The flag is static and shared by all blades, so it would otherwise carry over from an
    // earlier one.
    isCutted = false;
    if (!anim)
        if (wag::SceneObject* parent = Object().Parent())
            anim = parent->GetComponentInParent<wag::ClipPlayer>();
    if (!bamMongTayController) bamMongTayController = Object().GetComponentInParent<CatMongTayController>();
    if (!bamMongTayController)
        wag::Log::Error("BladeScript on \"" + Object().Name() + "\": no CatMongTayController above it");
}

wag::SceneObject* BladeScript::Clippers() const {
    const CatMongTayController* root = bamMongTayController.Get();
    const BamMongTayController* clippers = root ? root->Clippers() : nullptr;
    return clippers ? &clippers->Object() : nullptr;
}

// Tap() and CheckDone() both use this cast, each making a fresh one, so the markers are read from
// where the blade stands after the stroke.
std::vector<wag::Hit> BladeScript::Cast() const {
    const wag::Transform& t = GetTransform();
    return wag::Physics::SphereCastAll({t.Position(), t.Forward()}, CAST_RADIUS, CAST_DISTANCE);
}

void BladeScript::Squeeze() {
    if (wag::ClipPlayer* a = anim.Get()) a->Play();
}

void BladeScript::OnFrame() {
    const ToolKit::Touch touch = ToolKit::CurrentTouch();
    const float now = float(GetEngine().GetClock().gameTime);
    if (touch == ToolKit::Touch::Press) timePressed = now;
    if (touch != ToolKit::Touch::Release) return;
    ToolKit::PlaySfx("Nail Clipper");
    // Pressed at 10.00 and released at 10.20 is a tap; released at 10.30 it is a drag, which gives
    // the sound but no squeeze.
    if (now - timePressed < TAP_TIME) Tap();
}

void BladeScript::Tap() {
    std::vector<wag::Hit> hits = Cast();
    // The far end of the line first: the claw deepest under the blade is the one the jaws close on.
    std::reverse(hits.begin(), hits.end());
    for (const wag::Hit& hit : hits) {
        wag::SceneObject* victim = hit.object;
        if (!victim) continue;
        // The paw ends the loop, so hits further on in the reversed list are not looked at.
        if (victim->Name() == PAW_PART) {
            Squeeze();
            ToolKit::PlaySfx("Nail Clipper");
            if (NailRingScript* ring = RingAmong(victim->Parent())) ring->PlayHurtEffect();
            wag::Events::Emit("claw_pinched", {{"part", victim->Name()}});
            return;
        }
        if (victim->CompareTag(CLAW_TAG)) {
            // A claw found while a cut is running is passed over, but the loop goes on to the
            // remaining hits.
            if (!isCutting) StartRoutine(CuttingNail(wag::Ref<wag::SceneObject>(victim)));
        } else {
            ToolKit::PlaySfx("Nail Clipper");
            Squeeze();
        }
    }
}

// Takes about 0.4 seconds with the defaults: 0.1 in, the cut, a pause of 0.2 and 0.1 back. Claw
// and clippers are held as handles because either may be gone after a wait.
wag::Routine BladeScript::CuttingNail(wag::Ref<wag::SceneObject> victim) {
    isCutting = true;
    wag::Ref<wag::SceneObject> clippers(Clippers());
    auto* turning = clippers ? clippers->GetComponent<BamMongTayController>() : nullptr;
    // Left on, the clippers would keep turning towards their centre as the stroke moves them, and
    // the cutting plane would turn with them.
    if (turning) turning->isAutoRotate = false;
    // The target is an absolute local x, not an offset: the first call goes to 0.02 and the second
    // to 0. Only x is written, so y and z can change meanwhile. The clippers' clamp box still
    // applies each frame, and its default range of -1 to 1 leaves room for both targets.
    auto strokeTo = [this, clippers](float x) {
        wag::SceneObject* c = clippers.Get();
        if (!c) return;
        wag::Transform* t = &c->GetTransform();
        wag::Tweens::Float([t] { return t->LocalPosition().x; },
                           [t](float v) {
                               glm::vec3 p = t->LocalPosition();
                               p.x = v;
                               t->SetLocalPosition(p);
                           },
                           x, time, this);
    };
    strokeTo(stroke);
    co_await wag::WaitSeconds{time};

    Squeeze();
    HapticManager::Vibrate();
    bool split = false;
    std::string claw;
    if (wag::SceneObject* v = victim.Get()) {
        claw = v->Name();
        auto* renderer = v->GetComponent<wag::MeshRenderer>();
        std::shared_ptr<wag::Material> cap = capMaterial.Get();
        if (renderer && cap) {
            const wag::Transform& blade = GetTransform();
            // The plane is given by the blade's position and right axis, so the blade's pose at
            // this moment decides where the claw splits.
            const wag::SliceResult cut = wag::SliceMesh(*renderer, blade.Position(), blade.Right(), *cap);
            split = cut.cut;
            wag::SceneObject* tip = cut.cutOff;
            // A tip that already has a rigid body is left as it is, and no clearing routine is
            // started for it.
            if (tip && !tip->GetComponent<wag::Rigidbody>()) {
                // The tip is no claw any more; it drops off the paw.
                tip->SetTag("Untagged");
                // The collider takes its shape from the tip's own mesh; a tip without a mesh still
                // gets a body and falls.
                if (const wag::MeshData* mesh = tip->GetComponent<wag::MeshRenderer>()->Mesh())
                    tip->AddComponent<wag::ConvexCollider>(
                        [mesh](wag::ConvexCollider& c) { c.SetMesh(*mesh); });
                tip->AddComponent<wag::Rigidbody>();
                isCutted = true;
                StartRoutine(ClearTip(wag::Ref<wag::SceneObject>(tip)));
            }
        }
    }
    // CheckDone() may raise doneNail, so the old value is kept to tell whether this cut counted: 3
    // before and 4 after reports true. The markers are read even when the mesh was not split.
    const int before = doneNail;
    CheckDone();
    const NailRingScript* ring = nail.Get();
    wag::Events::Emit(
        "claw_cut",
        {{"claw", claw}, {"split", split}, {"counted", doneNail > before}, {"hurt", ring && ring->hurt}});
    co_await wag::WaitSeconds{CUT_PAUSE};

    strokeTo(0);
    co_await wag::WaitSeconds{time};
    isCutting = false;
    // Looked up again through the handle, as the pointer fetched before the waits may no longer be
    // valid.
    if (BamMongTayController* c = clippers ? clippers->GetComponent<BamMongTayController>() : nullptr)
        c->isAutoRotate = true;
}

wag::Routine BladeScript::ClearTip(wag::Ref<wag::SceneObject> tip) {
    co_await wag::WaitSeconds{TIP_LIFE};
    // The tip may have been destroyed during the wait, in which case nothing is left to do.
    if (wag::SceneObject* t = tip.Get()) GetEngine().Destroy(t);
}

// Starts by dropping the ring of the previous cut, so nail stays null when this cast meets no
// marker. If it meets several, the last one handled decides which ring is kept.
void BladeScript::CheckDone() {
    nail.Reset();
    CatMongTayController* root = bamMongTayController.Get();
    for (const wag::Hit& hit : Cast()) {
        wag::SceneObject* marker = hit.object;
        if (!marker) continue;
        if (marker->CompareTag(HURT_TAG)) {
            NailRingScript* ring = RingAmong(marker->Parent());
            nail = ring;
            if (ring) ring->hurt = true;
        } else if (marker->CompareTag(DONE_TAG)) {
            // The clippers' count must go up before NotifyIfDone(): with 4 claws, the fourth
            // marker makes their DoneAll() true in time for that call.
            if (BamMongTayController* clippers = root ? root->Clippers() : nullptr) clippers->AddDoneNail();
            ++doneNail;
            nail = RingAmong(marker->Parent());
            // Gone now, so the claw counts once.
            marker->SetTag("Untagged");
            GetEngine().Destroy(marker);
            if (root) root->NotifyIfDone();
        }
    }
    // Reached for a marker on the line as well as for one cut too deep; the ring's hurt flag is
    // set just in the second case.
    if (NailRingScript* ring = nail.Get()) ring->HurtNail();
}
