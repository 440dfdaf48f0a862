#pragma once
// Generated solids and flat shapes, centred on the origin, with normals and UVs. Closed shapes are
// watertight by position (seam vertices are split for UVs but sit on exactly the same point), so
// cutting and volume work on them.
#include "engine/geom/MeshData.h"

namespace wag {

// Axis-aligned box of the given full size; each face has its own 0..1 UVs.
MeshData MakeBox(glm::vec3 size);
// Sphere around Y; `segments` around, `rings` from pole to pole. U runs around, V from top (0).
MeshData MakeSphere(float radius, int segments = 24, int rings = 16);
// Capsule along Y; `height` is the full height including both caps (at least 2 * radius).
MeshData MakeCapsule(float radius, float height, int segments = 24);
// Cylinder along Y with flat caps (caps have planar UVs).
MeshData MakeCylinder(float radius, float height, int segments = 24);
// Cone along Y: base at -height/2, apex at +height/2.
MeshData MakeCone(float radius, float height, int segments = 24);
// Plane in XZ facing +Y; `subdivisions` quads per side. U follows +X, V follows +Z.
MeshData MakePlane(glm::vec2 size, int subdivisions = 1);
// Quad in XY facing +Z (towards a camera looking down -Z). U follows +X, V follows +Y.
MeshData MakeQuad(glm::vec2 size);
// Torus around Y: `R` from the centre to the tube's middle, `r` the tube radius.
MeshData MakeTorus(float R, float r, int seg = 32, int sides = 16);

} // namespace wag
