#pragma once
// Registers the item slots, their managers and the upgrade buttons.
void RegisterHomeItemsTypes();
