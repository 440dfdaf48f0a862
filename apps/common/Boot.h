#pragma once
// The one boot path of both apps: content folder, saved game, registered types, first scene.
#include "apps/common/AppOptions.h"
#include "apps/common/Session.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"

namespace wag {

// Where the options put the saved game.
std::filesystem::path StoreFile(const AppOptions& options);
// Registers every component type and resource loader the game uses. Safe to call again.
void RegisterAllTypes();
// Sets the device facts the options give (the rest stay pinned or the machine's) and starts the
// device clock; returns the facts the run starts from.
SessionFacts ApplyDeviceFacts(Engine& engine, const AppOptions& options);
// Raises "device_changed" with the screen's size and density (a resize, a scenario's "screen").
void RaiseScreenChanged(const Screen& screen);
// Prepares the engine for the options, raises "device_facts" and requests the first scene (it loads
// next frame). That frame settles the player's language before the scene; every data table is
// checked at the start of the frame after it (a bad file is reported then, naming it). Returns the
// facts the run starts from.
SessionFacts Boot(Engine& engine, const AppOptions& options);

} // namespace wag
