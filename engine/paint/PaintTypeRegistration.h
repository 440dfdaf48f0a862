#pragma once
namespace wag {
// Registers PaintableMesh, PaintSphere, LineHitter and PaintChannelCounter. Safe to call again.
void RegisterPaintTypes();
} // namespace wag
