#pragma once
// Registers the render components (Camera, Light, MeshRenderer, SpriteRenderer, RopeRenderer), their
// enum names, the sprite and material loaders, and the drag mover's camera mapping. Safe to call again.
namespace wag {
void RegisterRenderTypes();
}
