/*
 * Parses OBJ text held in memory and checks both outcomes of a load: a mesh grouped by material,
 * or an error with an empty mesh. The good case is a cube small enough to count by hand, and the
 * bad cases are tiny snippets with one fault each. Only the last test goes through the file
 * loader, whose failure must also reach the log.
 */
#include "MeshCheck.h"
#include "engine/core/Log.h"
#include "engine/geom/MeshCut.h"
#include "engine/geom/MeshFile.h"

#include <gtest/gtest.h>

namespace wag {
namespace {

// A unit cube, quads, sides in one material and top/bottom in another, with a relative index.
constexpr const char* CUBE = R"(# cube
mtllib cube.mtl
o Cube
v -0.5 -0.5  0.5
v  0.5 -0.5  0.5
v  0.5  0.5  0.5
v -0.5  0.5  0.5
v -0.5 -0.5 -0.5
v  0.5 -0.5 -0.5
v  0.5  0.5 -0.5
v -0.5  0.5 -0.5
vt 0 0
vt 1 0
vt 1 1
vt 0 1
vn 0 0 1
usemtl Side
s off
f 1/1/1 2/2/1 3/3/1 4/4/1
f 6/1 5/2 8/3 7/4
f 2/1 6/2 7/3 3/4
f 5/1 1/2 4/3 8/4
usemtl Cap
f 4 3 7 8
f -8 -4 -3 -7
)";

TEST(MeshFile, ObjQuadsAndMaterialsBecomeSubMeshesOfAClosedMesh) {
    const MeshLoadResult r = ParseObjMesh(CUBE);
    ASSERT_TRUE(r.Ok()) << r.error;
    const MeshData& m = r.mesh;
    EXPECT_EQ(m.TriangleCount(), 12u);
    ASSERT_EQ(m.subMeshes.size(), 2u);
    EXPECT_EQ(r.materials, (std::vector<std::string>{"Side", "Cap"}));
    EXPECT_EQ(m.subMeshes[0].firstIndex, 0u);
    // Four side quads split into two triangles each give 4 * 2 * 3 = 24 indices, so the two cap
    // quads start at 24 and add 12.
    EXPECT_EQ(m.subMeshes[0].indexCount, 24u);
    EXPECT_EQ(m.subMeshes[1].firstIndex, 24u);
    EXPECT_EQ(m.subMeshes[1].indexCount, 12u);
    EXPECT_EQ(test::ClosedProblems(m), "");
    EXPECT_NEAR(MeshVolume(m), 1.0f, 1e-5f);
    // The cap faces name no texture corner, yet every vertex must still have a uv entry.
    ASSERT_EQ(m.uvs.size(), m.positions.size());
    ASSERT_EQ(m.normals.size(), m.positions.size());
    // The file's normal is kept; the ones computed for the rest point out of the cube.
    EXPECT_EQ(m.normals[0], glm::vec3(0, 0, 1));
    EXPECT_EQ(test::MisWoundTriangles(m), 0);
}

TEST(MeshFile, BadLinesAreReportedWithTheirLineNumber) {
    struct Bad {
        const char* text;
        const char* expected;
    };
    // Blank lines count towards the reported number, as the third case shows; a file without faces
    // has no single line to blame.
    const Bad cases[] = {
        {"v 0 0 0\nv 1 0\n", "line 2:"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 9\n", "line 4: bad vertex index '9'"},
        {"v 0 0 0\nv 1 0 0\n\nf 1 2\n", "line 4: a face needs at least 3 corners"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1/1 2/1 3/1\n", "line 4: bad texture index"},
        {"vt 0 zero\n", "line 1:"},
        {"v 0 0 0\n", "no faces"},
    };
    for (const Bad& b : cases) {
        const MeshLoadResult r = ParseObjMesh(b.text);
        EXPECT_FALSE(r.Ok()) << b.text;
        EXPECT_NE(r.error.find(b.expected), std::string::npos) << "got: " << r.error;
        // Vertices read before the fault must not leak out as a partial mesh.
        EXPECT_TRUE(r.mesh.Empty());
    }
}

TEST(MeshFile, MissingFileIsLoggedNotThrown) {
    LogCapture log;
    const MeshLoadResult r = LoadObjMeshFile(WAGWELL_TEST_DATA_DIR "/no-such-mesh.obj");
    EXPECT_FALSE(r.Ok());
    EXPECT_TRUE(log.HasError("no-such-mesh.obj"));
}

} // namespace
} // namespace wag
