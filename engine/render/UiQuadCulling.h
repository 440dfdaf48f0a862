#pragma once
// What of a UI quad the renderer has to draw. Blending a pixel costs the software renderer as much
// as shading a lit one, and a label's box is mostly empty, so only what shows is drawn.
#include "engine/render/RenderTypes.h"

#include <optional>

namespace wag {

// Cuts a textured quad down to where its picture is not fully clear (with a texel of margin for
// filtering); the picture keeps its place, as corners and uvs shrink together. Quads it cannot
// cut exactly (mipmapped or repeating textures, uvs outside the picture, non-parallelograms) stay
// whole. False when nothing of the quad shows at all.
bool TrimToVisible(UiQuad& quad);

// An opaque flat-colour rectangle on whole pixels, as the scissor box {x, y from the bottom, width,
// height} on a screen of `screenPx`, its clip applied. Clearing that box draws exactly the pixels
// the quad would (an opaque colour replaces what is under it) for next to nothing: splash screens,
// button faces. None for any other quad.
std::optional<glm::ivec4> SolidBox(const UiQuad& quad, glm::ivec2 screenPx);

} // namespace wag
