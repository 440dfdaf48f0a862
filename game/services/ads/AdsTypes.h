#pragma once
// Registers the ad manager, the local ad network's card and the debug screen.
void RegisterAdsTypes();
