#pragma once
// Registers the game's own UI screens and widgets (the engine's UI types register in RegisterUiTypes).
void RegisterUiGameTypes();
