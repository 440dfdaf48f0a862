#pragma once
// Registers the floss tool's components.
void RegisterFlossTypes();
