/*
 * Marks an insect as landed, which is what the newspaper's sweep and trigger test for.
 */
#include "game/tools/pests/FliesScript.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Events.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

void FliesScript::OnCreate() {
    if (!insect) wag::Log::Error("FliesScript on \"" + Object().Name() + "\": field \"insect\" is not set");
}

void FliesScript::Land(std::string_view clip) {
    wag::SceneObject* bug = insect.Get();
    if (!bug) return;
    // Tagged before the clip is looked up, so an insect without a clip player can still be
    // swatted.
    bug->SetTag(LANDED_TAG);
    if (auto* player = bug->GetComponentInChildren<wag::ClipPlayer>(true)) player->Play(clip);
    wag::Events::Emit("insect_landed", {{"insect", bug->Name()}});
}
