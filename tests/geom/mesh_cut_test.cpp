/*
 * Cuts boxes, spheres and tori with planes and checks the pieces as solids, not against stored
 * meshes. A table of cases feeds one parameterised test, which asks that both pieces be closed,
 * wound outwards, on their own side of the plane and together as large as the source. Separate
 * tests cover a plane that misses the mesh, the order of sub-meshes with the cap last, and the
 * triangulation of an outline with a hole.
 */
#include "MeshCheck.h"
#include "engine/core/Log.h"
#include "engine/geom/MeshCut.h"
#include "engine/geom/Primitives.h"
#include "engine/geom/Triangulate.h"

#include <functional>
#include <gtest/gtest.h>

namespace wag {
namespace {

// The mesh is given as a function, so it is built when its test runs and not when the cases are
// registered. The normal need not have unit length.
struct CutCase {
    const char* name;
    std::function<MeshData()> make;
    glm::vec3 point, normal;
};

class Cuts : public ::testing::TestWithParam<CutCase> {};

TEST_P(Cuts, GiveTwoClosedPiecesThatAddUpToTheWhole) {
    const CutCase& c = GetParam();
    const MeshData mesh = c.make();
    const CutResult r = CutMesh(mesh, c.point, c.normal);
    ASSERT_TRUE(r.cut);
    // CutMesh gets the normal as given. The unit copy is for the checks below, where the dot
    // product is then a distance and 1e-4 means the same in all cases.
    const glm::vec3 n = glm::normalize(c.normal);
    for (const MeshData* piece : {&r.positive, &r.negative}) {
        EXPECT_EQ(test::ClosedProblems(*piece), "") << (piece == &r.positive ? "positive" : "negative");
        // An inside-out mesh would still pass as closed, since each edge keeps its reverse.
        // Winding and positive volume rule that out.
        EXPECT_EQ(test::MisWoundTriangles(*piece), 0);
        EXPECT_GT(MeshVolume(*piece), 0);
        // One sub-mesh from the source and one for the cap.
        ASSERT_EQ(piece->subMeshes.size(), 2u);
        EXPECT_GT(piece->subMeshes[r.capSubMesh].indexCount, 0u);
        ASSERT_EQ(piece->uvs.size(), piece->positions.size());
        for (const glm::vec2& uv : piece->uvs)
            ASSERT_TRUE(uv.x >= -1e-4f && uv.x <= 1.0001f) << uv.x;
    }
    // The tolerance grows with the volume, so the torus is held to the same relative precision as
    // the cube.
    EXPECT_NEAR(MeshVolume(r.positive) + MeshVolume(r.negative), MeshVolume(mesh), 1e-4f * MeshVolume(mesh));
    for (const glm::vec3& p : r.positive.positions)
        ASSERT_GT(glm::dot(p - c.point, n), -1e-4f);
    for (const glm::vec3& p : r.negative.positions)
        ASSERT_LT(glm::dot(p - c.point, n), 1e-4f);
}

MeshData Cube() {
    return MakeBox({1, 1, 1});
}
MeshData Ball() {
    return MakeSphere(1.0f, 24, 16);
}
MeshData Ring() {
    return MakeTorus(2.0f, 0.5f, 32, 16);
}

// CubeCorner cuts where x + y + z = 0.9, close to the corner at 1.5. CubeThroughEdges holds two
// whole edges of the cube, so existing vertices lie exactly on the plane. The names become test
// names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    MeshCut, Cuts,
    ::testing::Values(CutCase{"CubeMiddle", Cube, {0, 0, 0}, {1, 0, 0}},
                      CutCase{"CubeOffset", Cube, {0, 0.3f, 0}, {0, 1, 0}},
                      CutCase{"CubeTilted", Cube, {0.1f, 0, 0}, {1, 0.4f, 0.2f}},
                      CutCase{"CubeCorner", Cube, {0.3f, 0.3f, 0.3f}, {1, 1, 1}},
                      CutCase{"CubeThroughEdges", Cube, {0, 0, 0}, {1, 1, 0}},
                      CutCase{"CubeSteep", Cube, {0, 0, -0.2f}, {-0.1f, 0.05f, -1}},
                      CutCase{"SphereEquator", Ball, {0, 0, 0}, {0, 1, 0}},
                      CutCase{"SphereTilted", Ball, {0.2f, 0.1f, 0}, {0.7f, 0.3f, -0.2f}},
                      CutCase{"TorusAcross", Ring, {0, 0, 0}, {1, 0, 0}},   // two separate caps
                      CutCase{"TorusFlat", Ring, {0, 0.1f, 0}, {0, 1, 0}}), // a ring-shaped cap
    [](const auto& tp) { return std::string(tp.param.name); });

TEST(MeshCut, PlaneMissingTheMeshLeavesItWhole) {
    const MeshData cube = MakeBox({1, 1, 1});
    for (float side : {1.0f, -1.0f}) {
        // Touching a face counts as missing: no paper-thin slice is cut off.
        for (float offset : {2.0f, 0.5f}) {
            const CutResult r = CutMesh(cube, {offset, 0, 0}, {side, 0, 0});
            EXPECT_FALSE(r.cut);
            // The cube reaches to x = 0.5. With the normal along +X it lies behind the plane and
            // is the negative piece; with the normal turned round it is the positive one.
            const MeshData& whole = side > 0 ? r.negative : r.positive;
            EXPECT_TRUE((side > 0 ? r.positive : r.negative).Empty());
            EXPECT_EQ(whole.TriangleCount(), 12u);
            EXPECT_NEAR(MeshVolume(whole), 1.0f, 1e-5f);
        }
    }
}

TEST(MeshCut, CapKeepsSourceSubMeshesInOrder) {
    MeshData cube = MakeBox({1, 1, 1});
    cube.subMeshes = {{0, 18}, {18, 18}};
    const CutResult r = CutMesh(cube, {0, 0, 0}, {0, 0, 1});
    ASSERT_EQ(r.capSubMesh, 2u);
    // Each of the faces 0 to 2 has two triangles, and the cut leaves one as a triangle and the
    // other as a quad in this half. That makes 3 triangles a face, or 27 indices.
    ASSERT_EQ(r.positive.subMeshes.size(), 3u);
    // Faces 0-2 (+X, -X, +Y) are split in two, so each piece has half of them; +Z stays whole.
    EXPECT_EQ(r.positive.subMeshes[0].indexCount, 3u * 3 * 3);
    EXPECT_EQ(r.positive.subMeshes[1].firstIndex, r.positive.subMeshes[0].indexCount);
    const MeshData::SubMesh cap = r.positive.subMeshes[2];
    EXPECT_EQ(cap.firstIndex + cap.indexCount, r.positive.indices.size());
    // The cap faces away from the piece it closes, so on the positive side its normal is the
    // reverse of the cutting normal.
    for (uint32_t i = cap.firstIndex; i < cap.firstIndex + cap.indexCount; ++i)
        EXPECT_EQ(r.positive.normals[r.positive.indices[i]], glm::vec3(0, 0, -1));
}

TEST(Triangulate, ConcaveOutlineWithHoleCoversItsArea) {
    // An L-shape with a square hole in its long arm.
    const std::vector<std::vector<glm::vec2>> loops = {
        {{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 3}, {0, 3}},
        {{2, 0.25f}, {2, 0.75f}, {3, 0.75f}, {3, 0.25f}}, // clockwise: a hole
    };
    // The returned indices count through the loops joined in order, so the hole's points start at
    // 6.
    std::vector<glm::vec2> all;
    for (const auto& l : loops)
        all.insert(all.end(), l.begin(), l.end());
    const std::vector<uint32_t> tris = TriangulateLoops(loops);
    float area2 = 0;
    for (size_t t = 0; t < tris.size(); t += 3) {
        // Twice the signed area, positive for counterclockwise. A flipped triangle is caught here
        // before it could cancel out in the sum.
        const float a = LoopArea2({all[tris[t]], all[tris[t + 1]], all[tris[t + 2]]});
        EXPECT_GT(a, 0);
        area2 += a;
    }
    // The L is 4 x 1 plus 1 x 2, so 6, and the hole is 1 x 0.5.
    EXPECT_NEAR(area2 / 2, 6.0f - 0.5f, 1e-4f);
}

} // namespace
} // namespace wag
