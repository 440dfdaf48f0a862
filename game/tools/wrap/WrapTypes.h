#pragma once
// The bandage and pad decal components, for templates.
void RegisterWrapTypes();
