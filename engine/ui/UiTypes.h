#pragma once
namespace wag {
// Registers the UI component types, their fields and operations, and the enum names templates use.
void RegisterUiTypes();
} // namespace wag
