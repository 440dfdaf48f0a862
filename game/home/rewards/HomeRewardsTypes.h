#pragma once
// Registers the gift box, the coin counter and the reward presentations.
void RegisterHomeRewardsTypes();
