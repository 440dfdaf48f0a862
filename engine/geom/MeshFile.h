#pragma once
// Mesh files as text: the Wavefront OBJ subset our content uses.
#include "engine/geom/MeshData.h"

#include <string>
#include <string_view>

namespace wag {

struct MeshLoadResult {
    MeshData mesh;
    // Material name of each sub-mesh, in order ("" for faces before any `usemtl`).
    std::vector<std::string> materials;
    // Empty on success; otherwise says what is wrong and on which line ("line 12: ...").
    std::string error;

    bool Ok() const { return error.empty(); }
};

// Reads `v`, `vn`, `vt` and `f` (triangles, quads and larger convex polygons; indices may be
// negative, i.e. relative). Each `usemtl` starts a sub-mesh. Faces without normals get smooth
// normals. Other statements (`o`, `g`, `s`, `mtllib`, ...) and comments are ignored. `vt` is kept as written
// (V up).
MeshLoadResult ParseObjMesh(std::string_view text);

// Reads the file and parses it; a missing file is an error too. Errors are also logged.
MeshLoadResult LoadObjMeshFile(const std::string& path);

} // namespace wag
