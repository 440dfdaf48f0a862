#pragma once
// Registers the home camera, the pets and AutoRotate.
void RegisterHomeCameraTypes();
