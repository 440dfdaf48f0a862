#pragma once
// Registers the popups, the rating stars and the privacy settings screen.
void RegisterPopupTypes();
