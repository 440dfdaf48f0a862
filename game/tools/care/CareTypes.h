#pragma once
// The cream, the perfume (and its smell clouds) and the vacuum cleaner, for templates.
void RegisterCareTypes();
