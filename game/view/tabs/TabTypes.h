#pragma once
// Registers the tabbed-screen components (called from RegisterViewTypes).
void RegisterTabTypes();
