/*
 * Builds each primitive and checks its geometry against values worked out independently. The
 * solids share one parameterised test, which checks closure, winding, volume and unit normals for
 * every entry of the table. The plane and quad enclose no volume, so a separate test checks their
 * facing, extents and uv range instead.
 */
#include "MeshCheck.h"
#include "engine/geom/MeshCut.h"
#include "engine/geom/Primitives.h"

#include <functional>
#include <glm/gtc/constants.hpp>
#include <gtest/gtest.h>

namespace wag {
namespace {

constexpr float PI = glm::pi<float>();

struct SolidCase {
    const char* name;
    // Called inside the test body, so a mesh is built when its case runs and not while the suite
    // is being registered.
    std::function<MeshData()> make;
    float volume;    // analytic volume of the ideal solid
    float tolerance; // relative: faceting makes the mesh a little smaller
};

class Solids : public ::testing::TestWithParam<SolidCase> {};

TEST_P(Solids, AreClosedOutwardAndHoldTheirVolume) {
    const SolidCase& c = GetParam();
    const MeshData m = c.make();
    ASSERT_FALSE(m.Empty());
    ASSERT_EQ(m.normals.size(), m.positions.size());
    ASSERT_EQ(m.uvs.size(), m.positions.size());
    EXPECT_EQ(test::ClosedProblems(m), "");
    EXPECT_EQ(test::MisWoundTriangles(m), 0);
    // The tolerance is scaled to an absolute one here: the torus, about 9.87 in volume, may be off
    // by about 0.099.
    EXPECT_NEAR(MeshVolume(m), c.volume, c.volume * c.tolerance);
    for (const glm::vec3& n : m.normals)
        ASSERT_NEAR(glm::length(n), 1.0f, 1e-4f);
}

// A capsule's height includes its caps: radius 0.5 and height 3 leave a cylinder of length 2, and
// height 1 leaves none, only the ball. The torus uses 2 * PI^2 * R * r^2 with R = 2 and r = 0.5.
INSTANTIATE_TEST_SUITE_P(
    Primitives, Solids,
    ::testing::Values(
        SolidCase{"Box",
                  [] {
                      return MakeBox({1, 2, 3});
                  },
                  6.0f, 1e-5f},
        SolidCase{"Sphere", [] { return MakeSphere(1.0f, 48, 32); }, 4.0f / 3.0f * PI, 0.02f},
        // Few rings: mostly a check that thin poles stay closed; six sides hold far less than the ball.
        SolidCase{"CoarseSphere", [] { return MakeSphere(0.5f, 6, 3); }, 4.0f / 3.0f * PI * 0.125f, 0.45f},
        SolidCase{"Capsule", [] { return MakeCapsule(0.5f, 3.0f, 48); },
                  PI * 0.25f * 2.0f + 4.0f / 3.0f * PI * 0.125f, 0.02f},
        SolidCase{"CapsuleAllCaps", [] { return MakeCapsule(0.5f, 1.0f, 48); }, 4.0f / 3.0f * PI * 0.125f,
                  0.02f},
        SolidCase{"Cylinder", [] { return MakeCylinder(0.5f, 2.0f, 64); }, PI * 0.25f * 2.0f, 0.01f},
        SolidCase{"Cone", [] { return MakeCone(1.0f, 3.0f, 64); }, PI / 3.0f * 3.0f, 0.01f},
        SolidCase{"Torus", [] { return MakeTorus(2.0f, 0.5f, 64, 32); }, 2 * PI* PI * 2.0f * 0.25f, 0.01f}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST(Primitives, FlatShapesFaceTheirDocumentedSideWithFullUvs) {
    struct Flat {
        MeshData mesh;
        glm::vec3 normal;
        glm::vec3 lo, hi;
    };
    const Flat flats[] = {{MakePlane({2, 4}, 3), {0, 1, 0}, {-1, 0, -2}, {1, 0, 2}},
                          {MakeQuad({2, 1}), {0, 0, 1}, {-1, -0.5f, 0}, {1, 0.5f, 0}}};
    for (const Flat& f : flats) {
        EXPECT_EQ(test::MisWoundTriangles(f.mesh), 0);
        // Starting from inverted extremes lets the first vertex replace both bounds.
        glm::vec3 lo(1e9f), hi(-1e9f);
        glm::vec2 uvLo(1e9f), uvHi(-1e9f);
        for (size_t i = 0; i < f.mesh.positions.size(); ++i) {
            lo = glm::min(lo, f.mesh.positions[i]), hi = glm::max(hi, f.mesh.positions[i]);
            uvLo = glm::min(uvLo, f.mesh.uvs[i]), uvHi = glm::max(uvHi, f.mesh.uvs[i]);
            EXPECT_EQ(f.mesh.normals[i], f.normal);
        }
        for (size_t t = 0; t < f.mesh.indices.size(); t += 3) {
            const auto& p = f.mesh.positions;
            // The cross product follows the index order, so this ties winding to the expected side
            // without relying on the stored normals; a triangle of zero area fails too.
            const glm::vec3 fn = glm::cross(p[f.mesh.indices[t + 1]] - p[f.mesh.indices[t]],
                                            p[f.mesh.indices[t + 2]] - p[f.mesh.indices[t]]);
            EXPECT_GT(glm::dot(fn, f.normal), 0);
        }
        // Exact comparison works because the expected corners are whole numbers or halves, which
        // floats hold exactly.
        EXPECT_EQ(lo, f.lo);
        EXPECT_EQ(hi, f.hi);
        EXPECT_EQ(uvLo, glm::vec2(0));
        EXPECT_EQ(uvHi, glm::vec2(1));
    }
    // Three cells along each side make 3 * 3 * 2 = 18 triangles.
    EXPECT_EQ(MakePlane({1, 1}, 3).TriangleCount(), 18u);
}

} // namespace
} // namespace wag
