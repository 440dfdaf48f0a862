#pragma once
// Registers the settings, privacy and "Your data" screens and the switch visuals with the template
// loader.
void RegisterSettingsTypes();
