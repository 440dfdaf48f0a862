/*
 * Lets the hand pick up paint from gel blobs. A touch stops dragging and glides the hand to the
 * blob; when the move ends, PickUp takes the colour, sets up the painting and gives dragging back.
 */
#include "game/level/HandScript.h"

#include "engine/core/Engine.h"
#include "engine/input/DragMover.h"
#include "engine/paint/LineHitterComponent.h"
#include "engine/paint/PaintSphereComponent.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/ui/HapticManager.h"

void HandScript::OnFirstRun() {
    p3DHitThrough = GetEngine().FindObjectOfType<wag::LineHitterComponent>();
    m_PaintSphere = GetEngine().FindObjectOfType<wag::PaintSphereComponent>();
    lean = GetComponent<wag::DragMover>();
    isMove = true;
}

void HandScript::OnTriggerEnter(wag::Component& other) {
    wag::SceneObject& gel = other.Object();
    if (!gel.CompareTag(GEL_TAG)) return;
    HapticManager::Vibrate();
    // Until OnFirstRun has set isMove, a touch only vibrates.
    if (!isMove) return;
    // Dragging is off during the glide, so input and tween do not both move the hand.
    if (auto* drag = lean.Get(); drag && drag->Enabled()) drag->SetEnabled(false);
    // No world change inside the physics callback: the hand only starts a tween here.
    wag::Ref<wag::SceneObject> target(&gel);
    wag::Tweens::Move(GetTransform(), gel.GetTransform().Position(), PICK_TIME)
        .OnComplete(this, [this, target] { PickUp(target); });
}

void HandScript::PickUp(wag::Ref<wag::SceneObject> gel) {
    wag::SceneObject* g = gel.Get();
    if (!g) return;
    if (auto* renderer = g->GetComponent<wag::MeshRenderer>()) paintColor = renderer->GetColor();
    if (auto* sphere = m_PaintSphere.Get()) {
        sphere->SetRadius(PAINT_RADIUS);
        sphere->SetColor(paintColor);
    }
    if (auto* line = p3DHitThrough.Get()) line->SetPoints(PointA.Get(), PointB.Get());
    if (auto* drag = lean.Get()) drag->SetEnabled(true);
    g->SetActive(false);
    // Without the gel tag, OnTriggerEnter ignores this blob from now on. A blob without a renderer
    // leaves paintColor as it was.
    g->SetTag("Untagged");
}
