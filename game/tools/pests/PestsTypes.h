#pragma once
// Registers the newspaper, the insects' flight paths and the fleas with their fields and operations.
void RegisterPestsTypes();
