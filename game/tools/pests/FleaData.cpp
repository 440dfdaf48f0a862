/*
 * Collects the hop markers under `posArray` at creation, because each flea copies the list in its
 * own OnFirstRun.
 */
#include "game/tools/pests/FleaData.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

void FleaData::OnCreate() {
    const wag::SceneObject* markers = posArray.Get();
    if (!markers) {
        wag::Log::Error("FleaData on \"" + Object().Name() + "\": field \"posArray\" is not set");
        return;
    }
    for (wag::Transform* child : markers->GetTransform().Children())
        posFlea.emplace_back(&child->Object());
}
