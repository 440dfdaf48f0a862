/*
 * Turns the rubbed share, read from ChannelCounter, into dust, vibration and finally the end of
 * the task. OnFirstRun gathers the calluses, spheres and paintable meshes and settles the
 * threshold, and OnFrame does nothing until that has happened. From then on each frame stores the
 * new share in m_doneCallus, which DoneAll compares with m_countCallus. Finish then swaps the
 * scene over and reports.
 */
#include "game/tools/skin/CallusRemoverController.h"

#include "engine/core/Engine.h"
#include "engine/core/Events.h"
#include "engine/core/Log.h"
#include "engine/paint/PaintSphereComponent.h"
#include "engine/paint/PaintableMesh.h"
#include "engine/particles/ParticleSystem.h"
#include "game/app/Const.h"
#include "game/tools/ToolKit.h"
#include "game/tools/skin/ChannelCounter.h"

// One callus needs 0.587 if it is the big one and 0.079 otherwise; two need 0.089 whatever their
// names. With none, or three and more, the fallback stands.
float CallusRemoverController::Threshold(const std::vector<std::string_view>& callusNames, float fallback) {
    switch (callusNames.size()) {
    case 1:
        return callusNames.front() == BIG_CALLUS ? BIG_SHARE : ONE_SHARE;
    case 2:
        return TWO_SHARE;
    default:
        return fallback;
    }
}

void CallusRemoverController::OnToolCreate() {
    ToolKit::SetTutorial(Const::TUT_15);
}

void CallusRemoverController::OnFirstRun() {
    wag::Engine& engine = GetEngine();
    m_channelCounter = Object().GetComponentInChildren<ChannelCounter>();
    std::vector<std::string_view> names;
    for (wag::SceneObject* callus : engine.FindAllWithTag(CALLUS_TAG)) {
        m_callus.emplace_back(callus);
        names.push_back(callus->Name());
    }
    for (wag::PaintSphereComponent* sphere : engine.FindObjectsOfType<wag::PaintSphereComponent>()) {
        go.emplace_back(sphere);
        // Loose spheres would paint the pad on their own; the one the remover carries stays on.
        if (!sphere->Object().Parent()) sphere->Object().SetActive(false);
    }
    for (wag::PaintableMesh* paintable : engine.FindObjectsOfType<wag::PaintableMesh>())
        m_listDemthit.emplace_back(paintable);
    // Without a callus the rubbed share means nothing; say so rather than finish at once unseen.
    if (names.empty()) wag::Log::Error("Callus remover: the level has no object tagged \"Callus\"");
    m_countCallus = Threshold(names, m_countCallus);
    m_started = true;
}

void CallusRemoverController::OnFrame() {
    if (!m_started) return;
    const ChannelCounter* counter = m_channelCounter.Get();
    const float r = counter ? counter->GetChannelRatio() : 0;
    // Only growth since the last frame counts: shares of 0.05, 0.06 and 0.06 give dust on the
    // second frame and none on the third.
    if (r > m_doneCallus) {
        SetDust(true);
        VibrateCo();
    } else {
        SetDust(false);
    }
    // Stored before DoneAll reads it, so the frame that reaches the threshold is also the one that
    // finishes.
    m_doneCallus = r;
    if (DoneAll() && !done) Finish();
}

void CallusRemoverController::SetDust(bool on) {
    if (wag::ParticleSystem* dust = ps.Get()) dust->SetEmissionEnabled(on);
    // Emission is set on every call, but the event goes out only when the state changes.
    if (on == m_dust) return;
    m_dust = on;
    wag::Events::Emit("callus_dust", {{"on", on}});
}

void CallusRemoverController::Finish() {
    wag::Engine& engine = GetEngine();
    for (const auto& callus : m_callus)
        if (wag::SceneObject* c = callus.Get()) engine.Destroy(c);
    for (const auto& paintable : m_listDemthit) {
        wag::PaintableMesh* p = paintable.Get();
        const wag::SceneObject* parent = p ? p->Object().Parent() : nullptr;
        if (parent && parent->Name() == LOOSE_SKIN) p->SetEnabled(true);
    }
    // Each sphere is flipped: loose ones switched off at the first run come on, and those still
    // active go off.
    for (const auto& sphere : go)
        if (wag::PaintSphereComponent* s = sphere.Get())
            s->Object().SetActive(!s->Object().ActiveInHierarchy());
    SetDust(false);
    wag::Events::Emit("callus_removed", {{"share", m_doneCallus}, {"calluses", m_callus.size()}});
    NotifyIfDone();
}
