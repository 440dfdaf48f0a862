/*
 * Aims and confines the clippers, and counts the claws they have to cut. The count is taken in a
 * routine a second after the first run, once the rings have been collected and shown. OnFrame()
 * works independently of it. The blade raises doneNail through AddDoneNail(), and DoneAll()
 * compares that with the count.
 */
#include "game/tools/nails/BamMongTayController.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "game/tools/nails/NailRingScript.h"

#include <algorithm>

void BamMongTayController::OnFirstRun() {
    StartRoutine(CoStart());
}

wag::Routine BamMongTayController::CoStart() {
    wag::Engine& engine = GetEngine();
    nailRings.clear();
    for (wag::SceneObject* ring : engine.FindAllWithTag(NailRingScript::TAG))
        nailRings.emplace_back(ring);
    co_await wag::WaitSeconds{START_WAIT};
    TurnOnNailRing();
    m_NailHolder = engine.FindByName(HOLDER);
    wag::SceneObject* holder = m_NailHolder.Get();
    if (!holder) {
        // Without claws the task could never be done; say so rather than leave the level hanging.
        wag::Log::Error("Nail clippers: the level has no object named \"MongHolder\" holding the claws");
        co_return;
    }
    std::vector<wag::Transform*> all = {&holder->GetTransform()};
    // The list grows while it is walked, so it is indexed: push_back may move the storage and
    // invalidate iterators. A holder with 2 paws of 3 claws each gives 1 + 2 + 6 = 9 entries.
    for (size_t i = 0; i < all.size(); ++i)
        for (wag::Transform* child : all[i]->Children())
            all.push_back(child);
    countNail = float(countActiveChild(all, "Mong"));
    if (countNail == 0) wag::Log::Error("Nail clippers: \"MongHolder\" holds no claw tagged \"Mong\"");
    // Set last, since before the count both numbers are 0 and DoneAll() would otherwise be true.
    counted = true;
}

void BamMongTayController::OnFrame() {
    wag::Transform& t = GetTransform();
    // Switched off by the blade during a cut, so the aim stays still while the clippers are
    // nudged.
    if (isAutoRotate) t.LookAt(center, UP);
    const glm::vec3 p = t.LocalPosition();
    // A local x of 1.4 becomes 1 with the default box. std::clamp needs each minimum to be no
    // greater than its maximum.
    t.SetLocalPosition(
        {std::clamp(p.x, minX, maxX), std::clamp(p.y, minY, maxY), std::clamp(p.z, minZ, maxZ)});
}

void BamMongTayController::TurnOnNailRing() {
    for (const auto& ring : nailRings)
        if (wag::SceneObject* r = ring.Get())
            if (auto* shown = r->GetComponent<wag::MeshRenderer>()) shown->SetEnabled(true);
}

void BamMongTayController::TurnOffNailRing() {
    for (const auto& ring : nailRings)
        if (wag::SceneObject* r = ring.Get())
            if (auto* shown = r->GetComponent<wag::MeshRenderer>()) shown->SetEnabled(false);
}

int BamMongTayController::countActiveChild(const std::vector<wag::Transform*>& transforms,
                                           std::string_view tag) {
    return int(std::count_if(transforms.begin(), transforms.end(), [tag](const wag::Transform* t) {
        return t && t->Object().ActiveInHierarchy() && t->Object().CompareTag(tag);
    }));
}
