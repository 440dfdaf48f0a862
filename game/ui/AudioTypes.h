#pragma once
// Registers the sound and haptics components.
void RegisterAudioGameTypes();
