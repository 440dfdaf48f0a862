#pragma once
// Registers the UI animation kit: panels (UICanvasGroup, UICanvasGroupAnim), MgObject and the
// MgAnimation behaviours, with their fields and scene operations.
void RegisterUiAnimTypes();
