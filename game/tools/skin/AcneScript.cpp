/*
 * Drives the squeeze once the extractor has set `canActive`. Press and release switch `isActive`,
 * and while it is on, OnFrame lengthens the core. Passing CORE_OUT sets `isDone` and starts
 * Finish, which closes the pore and reports to the extractor.
 */
#include "game/tools/skin/AcneScript.h"

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Events.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/RopeRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/tools/ToolKit.h"
#include "game/tools/skin/AcneRemoverController.h"
#include "game/tools/skin/RopeLengthCursor.h"

AcneRemoverController* AcneScript::Controller() {
    // Searches the scene again if the cached extractor has gone.
    if (!controller) controller = GetEngine().FindObjectOfType<AcneRemoverController>();
    return controller.Get();
}

void AcneScript::OnFirstRun() {
    cursor = Object().GetComponentInChildren<RopeLengthCursor>();
    if (RopeLengthCursor* c = cursor.Get()) rope = c->Rope();
    // Without a core to grow the pimple could never be emptied; say so rather than hang.
    if (!rope)
        wag::Log::Error("Acne extractor: the pimple \"" + Name() +
                        "\" has no core (a RopeLengthCursor on a RopeRenderer)");
}

void AcneScript::OnFrame() {
    RopeLengthCursor* c = cursor.Get();
    if (isActive && c) {
        // Adds 10 units per second of holding, so a core at rest length 5 needs just over 1 s to
        // pass 15. Letting go pauses the growth without resetting the length.
        c->SetLengthCursor(c->RestLength() + float(wag::Time::Delta()) * GROW_SPEED);
        if (AcneRemoverController* tool = Controller()) tool->VibrateCo();
    }
    // `isDone` makes this run once, though the length stays past the limit in later frames.
    if (c && c->RestLength() > CORE_OUT && !isDone) {
        isDone = true;
        if (wag::SceneObject* tip = head.Get(); tip && !tip->GetComponent<wag::Rigidbody>())
            tip->AddComponent<wag::Rigidbody>();
        StartRoutine(Finish());
        isActive = false;
        wag::Events::Emit("acne_core_out", {{"pimple", Name()}});
    }
    const ToolKit::Touch touch = ToolKit::CurrentTouch();
    if (touch == ToolKit::Touch::Press && canActive) {
        isActive = true;
        SetHoleHeight(PRESSED_Y);
        PutExtractorAt(pressPoint);
        ToolKit::PlaySfx("sfx_acne");
    }
    // Ignored once the core is out, so lifting the finger does not reopen the pore while Finish
    // closes it.
    if (touch == ToolKit::Touch::Release && canActive && !isDone) {
        isActive = false;
        SetHoleHeight(RELEASED_Y);
        PutExtractorAt(releasePoint);
    }
}

void AcneScript::PutExtractorAt(const wag::Ref<wag::SceneObject>& point) {
    AcneRemoverController* tool = Controller();
    const wag::SceneObject* p = point.Get();
    if (tool && p) tool->GetTransform().SetPosition(p->GetTransform().Position());
}

void AcneScript::SetHoleHeight(float y) {
    if (wag::SceneObject* h = hole.Get()) h->GetTransform().SetLocalScale({1, y, 1});
}

wag::Routine AcneScript::Finish() {
    co_await wag::WaitSeconds{DROP_WAIT};
    if (wag::SceneObject* h = hole.Get()) {
        const glm::vec3 s = h->GetTransform().LocalScale();
        // Only the height goes to 0; width and depth keep their scale.
        wag::Tweens::Scale(h->GetTransform(), glm::vec3(s.x, 0, s.z), CLOSE_TIME);
    }
    // Reported as the closing starts, without waiting for its 3 s tween.
    if (AcneRemoverController* tool = Controller()) tool->NotifyIfDone();
}
