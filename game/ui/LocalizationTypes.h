#pragma once
// Registers the components that translate labels and pictures.
void RegisterLocalizationTypes();
