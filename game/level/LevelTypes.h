#pragma once
// Registers the level's types.
void RegisterLevelTypes();
