#pragma once
// Ear clipping for the flat caps that mesh cutting needs.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace wag {

// Triangulates polygons given as closed loops (no repeated last point). Counter-clockwise loops
// are outlines, clockwise ones are holes and are joined to the outline around them. Returns index
// triples into the concatenation of all loops, each triangle counter-clockwise.
std::vector<uint32_t> TriangulateLoops(const std::vector<std::vector<glm::vec2>>& loops);

// Twice the signed area: positive for counter-clockwise loops.
float LoopArea2(const std::vector<glm::vec2>& loop);

} // namespace wag
