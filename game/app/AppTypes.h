#pragma once
// Registers the boot and loading screens' controllers.
void RegisterAppTypes();
