#pragma once
// The one boot path of both apps: content folder, saved game, registered types, first scene.
#include "apps/common/AppOptions.h"
#include "engine/core/Engine.h"

namespace wag {

// Registers every component type and resource loader the game uses. Safe to call again.
void RegisterAllTypes();
// Prepares the engine for the options and requests the first scene (it loads next frame).
void Boot(Engine& engine, const AppOptions& options);

} // namespace wag
