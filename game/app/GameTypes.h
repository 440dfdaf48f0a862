#pragma once
// Registers the game's component types and enum names for templates and scenes.
void RegisterGameTypes();
