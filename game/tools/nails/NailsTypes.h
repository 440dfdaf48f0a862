#pragma once
// Registers the nail clipping tool's components.
void RegisterNailsTypes();
