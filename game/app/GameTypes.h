#pragma once
// Registers the game's component types and enum names for templates and scenes: each game folder
// registers its own, and this is the one place boot calls them from.
void RegisterGameTypes();
