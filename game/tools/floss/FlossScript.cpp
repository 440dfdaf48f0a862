/*
 * Looks up the scene's FlossController once and keeps a reference.
 */
#include "game/tools/floss/FlossScript.h"

#include "engine/core/Engine.h"
#include "game/tools/floss/FlossController.h"

void FlossScript::OnFirstRun() {
    flossController = GetEngine().FindObjectOfType<FlossController>();
}
