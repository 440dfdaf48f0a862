#pragma once
// Registers the render components (Camera, Light, MeshRenderer, SpriteRenderer, RopeRenderer), their
// enum names, the sprite and material loaders. Safe to call again. (A camera gives its engine's drag
// movers their screen mapping when it is switched on.)
namespace wag {
void RegisterRenderTypes();
}
