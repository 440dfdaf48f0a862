/*
 * Counts what there is to wash on the first run, then turns trigger contacts into progress towards
 * those totals. A bubble is destroyed on contact, while dirt fades, gets a body to fall with and
 * is destroyed after a delay. Both kinds of wash start NotifyLater, and DoneAll compares the
 * washed counts with the totals, which OnFirstRun sets once and nothing here raises later.
 */
#include "game/tools/wash/SprayerController.h"

#include "engine/core/Engine.h"
#include "engine/core/Events.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/paint/LineHitterComponent.h"
#include "engine/paint/PaintableMesh.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/app/Const.h"
#include "game/tools/ToolKit.h"

namespace {

// Used both for the total and for the washed count, so the two agree on what a visible bubble is.
// A bubble with no MeshRenderer of its own counts as hidden.
bool Shown(const wag::SceneObject& o) {
    const auto* look = o.GetComponent<wag::MeshRenderer>();
    return look && look->Enabled();
}

} // namespace

void SprayerController::UseTool(glm::vec3 pos, float time) {
    ToolKit::SetTutorial(Const::TUT_1);
    TaskController::UseTool(pos, time);
    ToolKit::MoveCameraTo({m_CameraPosition, m_CameraRotation, m_CameraFov}, *this);
}

void SprayerController::OnFirstRun() {
    wag::Engine& engine = GetEngine();
    for (wag::SceneObject* b : engine.FindAllWithTag(BUBBLE_TAG)) {
        m_bubbles.emplace_back(b);
        // With 50 bubbles of which 40 are active and shown, all 50 are kept in m_bubbles but the
        // target is 40.
        if (b->ActiveInHierarchy() && Shown(*b)) ++m_countBubble;
    }
    m_countDirt = int(engine.FindAllWithTag(DIRT_TAG).size());
    const std::string where = "SprayerController on \"" + Object().Name() + "\": ";
    if (m_bubbles.empty() && m_countDirt == 0)
        wag::Log::Error(where + "the level has nothing to wash off (no \"" + BUBBLE_TAG + "\" or \"" +
                        DIRT_TAG + "\"), so the sprayer can never finish");
    for (wag::PaintableMesh* p : engine.FindObjectsOfType<wag::PaintableMesh>())
        if (p->Object().Name() == DIRTY_LEG) m_dirtFoot = &p->Object();
    // Without a muddy leg there is nothing to paint, so the line hitter is neither looked up nor
    // given its points.
    if (!m_dirtFoot) return;
    m_p3DHitThrough = engine.FindObjectOfType<wag::LineHitterComponent>();
    wag::LineHitterComponent* line = m_p3DHitThrough.Get();
    if (!line) {
        wag::Log::Error(where + "the level has \"" + DIRTY_LEG + "\" but no LineHitter to clean it");
        return;
    }
    if (!m_PointA || !m_PointB) wag::Log::Error(where + "field \"m_PointA\" or \"m_PointB\" is not set");
    line->SetPoints(m_PointA.Get(), m_PointB.Get());
}

bool SprayerController::DoneAll() {
    const bool paint = m_donePaint == 0 || m_donePaint > PAINT_SHARE;
    // The comparisons include equality, so a kind the level lacks is met from the start with 0 of
    // 0.
    return m_doneBubble >= m_countBubble && m_doneDirt >= m_countDirt && paint;
}

void SprayerController::NonuseTool(glm::vec3 pos, float time) {
    TaskController::NonuseTool(pos, time);
    if (wag::SceneObject* leg = m_dirtFoot.Get()) leg->SetActive(false);
}

void SprayerController::OnTriggerEnter(wag::Component& other) {
    wag::SceneObject& o = other.Object();
    if (o.CompareTag(DIRT_TAG))
        WashDirt(o);
    else if (o.CompareTag(BUBBLE_TAG))
        WashBubble(o);
}

void SprayerController::WashDirt(wag::SceneObject& dirt) {
    if (auto* body = dirt.GetComponent<wag::Rigidbody>()) {
        // Dirt that brings its own body only drops off; it was never the sprayer's to count.
        body->m_IsKinematic = false;
        body->m_UseGravity = true;
        return;
    }
    if (auto* sprite = dirt.GetComponentInChildren<wag::SpriteRenderer>()) {
        // The tween holds a Ref instead of the bare pointer, so a sprite destroyed in mid-fade is
        // skipped.
        wag::Ref<wag::SpriteRenderer> ref(sprite);
        wag::Tweens::Alpha([ref] { return ref ? ref->GetColor() : wag::Color::Clear(); },
                           [ref](wag::Color c) {
                               if (ref) ref->SetColor(c);
                           },
                           0.0f, FADE_TIME, this);
    }
    // It falls off; a second spray finds the body and only lets it drop.
    dirt.AddComponent<wag::Rigidbody>();
    // Dirt gets here once at most: the body added above sends later contacts into the early
    // return.
    ++m_doneDirt;
    wag::Events::Emit("dirt_washed", {{"dirt", dirt.Name()}, {"washed", m_doneDirt}, {"count", m_countDirt}});
    StartRoutine(DestroyLater(wag::Ref<wag::SceneObject>(&dirt)));
    VibrateCo();
    StartRoutine(NotifyLater());
}

void SprayerController::WashBubble(wag::SceneObject& bubble) {
    // This has to be read before Destroy. A hidden bubble is washed off as well, but does not
    // raise the count.
    const bool counted = Shown(bubble);
    if (counted) ++m_doneBubble;
    wag::Events::Emit("bubble_washed", {{"bubble", bubble.Name()}, {"counted", counted}});
    GetEngine().Destroy(&bubble);
    VibrateCo();
    StartRoutine(NotifyLater());
}

wag::Routine SprayerController::DestroyLater(wag::Ref<wag::SceneObject> dirt) {
    co_await wag::WaitSeconds{DIRT_LIFE};
    // The dirt may have been destroyed by something else during the wait, hence the check through
    // the Ref.
    if (wag::SceneObject* o = dirt.Get()) GetEngine().Destroy(o);
}

wag::Routine SprayerController::NotifyLater() {
    // Washes at 0 s and 2 s are checked at 3 s and 5 s, each check seeing the counts as they are
    // by then.
    co_await wag::WaitSeconds{NOTIFY_DELAY};
    NotifyIfDone();
}
