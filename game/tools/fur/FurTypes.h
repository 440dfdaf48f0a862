#pragma once
// Registers the comb and its tufts, the shaver and its hairs, and the pattern trimmer with its
// level settings, with their fields and operations.
void RegisterFurTypes();
