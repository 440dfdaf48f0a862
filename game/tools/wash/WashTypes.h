#pragma once
// Registers the soap, the foam bubbles and the sprayer with their fields.
void RegisterWashTypes();
