#pragma once
// Registers the component types of every tool folder (tweezers, pliers, ...) for templates.
void RegisterToolsTypes();
