// The CPU half of world shading: which sub-meshes count as flat, which shader variant an item gets,
// and the bound that lets a flat surface drop its highlight.
#include "engine/geom/Primitives.h"
#include "engine/render/WorldShading.h"

#include <array>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>
#include <random>
#include <set>

namespace wag {
namespace {

// A sub-mesh is a first index and an index count; this one spans the whole index list.
MeshData::SubMesh Whole(const MeshData& m) {
    return {0, uint32_t(m.indices.size())};
}

TEST(FlatFace, OnlyOnePlaneWoundTheWayItsNormalPointsCounts) {
    const MeshData plane = MakePlane({4, 2}, 3);
    MeshData bentNormal = plane;
    // A tilt of about half a degree on one vertex is enough to lose flatness, since the positions
    // are still all in one plane.
    bentNormal.normals[5] = glm::normalize(glm::vec3(0.01f, 1, 0));
    MeshData lifted = plane;
    // The normals stay as they were, so only the position can give this one away.
    lifted.positions[5].y += 0.05f;
    MeshData backwards = plane;
    // Swapping two corners of each triangle reverses its winding while positions and normals stay
    // the same.
    for (size_t i = 0; i < backwards.indices.size(); i += 3)
        std::swap(backwards.indices[i + 1], backwards.indices[i + 2]);
    struct Case {
        const char* name;
        MeshData mesh;
        bool flat;
    };
    const Case cases[] = {
        {"subdivided plane", plane, true},
        {"sprite quad", MakeQuad({1, 1}), true},
        {"sphere", MakeSphere(1, 12, 8), false},
        {"box (flat faces, but several)", MakeBox({1, 1, 1}), false},
        {"one normal bent", bentNormal, false},
        {"one point off the plane", lifted, false},
        {"wound against its normal", backwards, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FindFlatFace(c.mesh, Whole(c.mesh)).has_value(), c.flat);
    }

    // The outline is the plane's four corners, whatever the subdivision.
    const auto face = FindFlatFace(plane, Whole(plane));
    ASSERT_TRUE(face);
    EXPECT_EQ(face->normal, glm::vec3(0, 1, 0));
    ASSERT_EQ(face->outline.size(), 4u);
    // The plane is 4 by 2 around the origin, so every corner has |x| = 2 and |z| = 1. A point left
    // over from the subdivision would miss one of these.
    for (const glm::vec3& p : face->outline) {
        EXPECT_FLOAT_EQ(std::abs(p.x), 2);
        EXPECT_FLOAT_EQ(std::abs(p.z), 1);
    }

    // Sub-meshes are judged apart: a flat lid on a round body.
    MeshData both = MakeSphere(1, 8, 6);
    // Both counts have to be taken before the plane is appended. base shifts the plane's indices
    // past the sphere's vertices, and sphereIndices marks where the plane's run of indices begins.
    const uint32_t sphereIndices = uint32_t(both.indices.size()), base = uint32_t(both.positions.size());
    for (const glm::vec3& p : plane.positions)
        both.positions.push_back(p + glm::vec3(0, 2, 0));
    both.normals.insert(both.normals.end(), plane.normals.begin(), plane.normals.end());
    both.uvs.insert(both.uvs.end(), plane.uvs.begin(), plane.uvs.end());
    for (uint32_t i : plane.indices)
        both.indices.push_back(base + i);
    EXPECT_FALSE(FindFlatFace(both, {0, sphereIndices}));
    EXPECT_TRUE(FindFlatFace(both, {sphereIndices, uint32_t(plane.indices.size())}));
}

// `extra` placed at `offset` after the mesh's own triangles, in the same sub-mesh.
MeshData WithMore(MeshData mesh, const MeshData& extra, glm::vec3 offset) {
    // Taken before the positions grow, because it is the number that turns an index of extra into
    // an index of the joined mesh. mesh is a copy, so the caller's mesh is left alone.
    const uint32_t base = uint32_t(mesh.positions.size());
    for (const glm::vec3& p : extra.positions)
        mesh.positions.push_back(p + offset);
    mesh.normals.insert(mesh.normals.end(), extra.normals.begin(), extra.normals.end());
    mesh.uvs.insert(mesh.uvs.end(), extra.uvs.begin(), extra.uvs.end());
    for (uint32_t i : extra.indices)
        mesh.indices.push_back(base + i);
    return mesh;
}

// Gathers the index triples from a run so that two runs can be compared whatever the order of
// their triangles. The multiset also counts repeats, so a triangle that is lost or doubled shows
// up. The corners within a triple keep their order: (0, 1, 2) and (1, 2, 0) count as different.
// count has to be a multiple of 3.
std::multiset<std::array<uint32_t, 3>> Triangles(const std::vector<uint32_t>& idx, uint32_t from,
                                                 uint32_t count) {
    std::multiset<std::array<uint32_t, 3>> out;
    for (uint32_t i = from; i < from + count; i += 3)
        out.insert({idx[i], idx[i + 1], idx[i + 2]});
    return out;
}

TEST(FlatParts, ASubMeshSplitsByTheWayItsFlatFacesTurnAndKeepsEveryTriangle) {
    const MeshData box = MakeBox({1, 1, 1});
    // Two boxes apart every way: each direction has two planes.
    const MeshData twoBoxes = WithMore(box, box, {3, 2, 1});
    const MeshData boxAndBall = WithMore(box, MakeSphere(0.5f, 8, 6), {0, 2, 0});
    struct Case {
        const char* name;
        MeshData mesh;
        size_t parts;
        size_t planesPerPart;
        uint32_t restIndices;
    };
    // Parts are grouped by direction and not by plane, so two boxes still give 6 parts, each with
    // 2 planes, rather than 12.
    const Case cases[] = {
        {"box", box, 6, 1, 0},
        {"two boxes", twoBoxes, 6, 2, 0},
        {"a box and a smooth ball: the ball is the rest", boxAndBall, 6, 1,
         uint32_t(MakeSphere(0.5f, 8, 6).indices.size())},
        {"sphere: nothing flat", MakeSphere(1, 12, 8), 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SplitIntoFlatParts reorders this copy in place, while c.mesh.indices keeps the original
        // order to compare with.
        std::vector<uint32_t> idx = c.mesh.indices;
        const FlatSplit split = SplitIntoFlatParts(c.mesh, Whole(c.mesh), idx);
        ASSERT_EQ(split.parts.size(), c.parts);
        EXPECT_EQ(Triangles(idx, 0, uint32_t(idx.size())),
                  Triangles(c.mesh.indices, 0, uint32_t(idx.size())));
        // Leaves before the rest is looked at, so the 0 given as restIndices for the sphere is not
        // checked.
        if (c.parts == 0) {
            EXPECT_EQ(idx, c.mesh.indices); // untouched
            continue;
        }
        // Running end of the parts so far. Each part has to start exactly there, which rules out
        // gaps and overlaps between them.
        uint32_t next = 0;
        for (const FlatPart& part : split.parts) {
            EXPECT_EQ(part.firstIndex, next); // the parts tile the run, then the rest
            next += part.indexCount;
            ASSERT_EQ(part.planes.size(), c.planesPerPart);
            // Every triangle of the part turns the part's way and lies in its box.
            for (uint32_t i = part.firstIndex; i < part.firstIndex + part.indexCount; ++i) {
                // The first plane's normal can stand for the whole part, as all planes of a part
                // face the same way. idx is the reordered list, the one that firstIndex and
                // indexCount refer to.
                EXPECT_GT(glm::dot(c.mesh.normals[idx[i]], part.planes[0].normal), 0.999f);
                EXPECT_TRUE(glm::all(glm::greaterThanEqual(c.mesh.positions[idx[i]], part.lo - 1e-6f)));
                EXPECT_TRUE(glm::all(glm::lessThanEqual(c.mesh.positions[idx[i]], part.hi + 1e-6f)));
            }
        }
        EXPECT_EQ(split.rest.firstIndex, next);
        EXPECT_EQ(split.rest.indexCount, c.restIndices);
    }
}

// A camera at `pos` looking along +Z tilted down by `pitch` degrees, 55 degrees tall, 9:16.
WorldView ViewFrom(glm::vec3 pos, float pitch) {
    CameraParams cam;
    cam.position = pos;
    cam.rotation = glm::angleAxis(glm::radians(pitch), glm::vec3(1, 0, 0));
    cam.fovY = 55;
    WorldView v;
    // glm multiplies column vectors from the right, so the view matrix is applied first and the
    // projection second.
    v.viewProj = cam.ProjectionMatrix(640.0f / 1136.0f) * cam.ViewMatrix();
    v.cameraPos = pos;
    v.ambient = {0.35f, 0.35f, 0.4f};
    return v;
}

// The true highest pow(n.h, 32) over the points of a floor the camera sees, by brute force.
float SeenHighlight(const std::vector<glm::vec3>& floor, glm::vec3 l, const WorldView& view) {
    // Corners 0 and 2 have to be opposite ones, as they alone set the range. The floor is taken to
    // lie at y = 0 facing up, which is why h.y further down stands for n.h.
    const glm::vec3 lo = glm::min(floor[0], floor[2]), hi = glm::max(floor[0], floor[2]);
    float best = 0;
    // A grid of 201 x 201 points. It can step over the very peak, so the result is never above the
    // true maximum, and a bound that falls below it is certainly too low.
    for (int i = 0; i <= 200; ++i)
        for (int k = 0; k <= 200; ++k) {
            const glm::vec3 p(lo.x + (hi.x - lo.x) * float(i) / 200, 0,
                              lo.z + (hi.z - lo.z) * float(k) / 200);
            const glm::vec4 clip = view.viewProj * glm::vec4(p, 1);
            // A point is in view when w is positive and x, y and z all lie between -w and w. If no
            // point passes, the result stays 0.
            if (clip.w <= 0 || std::abs(clip.x) > clip.w || std::abs(clip.y) > clip.w ||
                std::abs(clip.z) > clip.w)
                continue;
            // l has to be a unit vector pointing towards the light. The half vector lies midway
            // between it and the direction to the camera.
            const glm::vec3 h = glm::normalize(l + glm::normalize(view.cameraPos - p));
            best = std::max(best, std::pow(std::max(h.y, 0.0f), 32.0f));
        }
    return best;
}

TEST(FlatHighlight, TheBoundHoldsEverywhereTheCameraLooks) {
    const std::vector<glm::vec3> floor = {{-6, 0, -5}, {6, 0, -5}, {6, 0, 7}, {-6, 0, 7}};
    // The fixed seed makes each run repeat the same trials, so a trial number reported in a
    // failure can be run again.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> unit(-1, 1);
    int tight = 0;
    for (int trial = 0; trial < 60; ++trial) {
        SCOPED_TRACE(trial);
        // The y part is at least 0.2 before normalising, so the light stands above the floor in
        // every trial.
        const glm::vec3 l = glm::normalize(glm::vec3(unit(rng), 0.2f + std::abs(unit(rng)), unit(rng)));
        // The camera stays over the floor, 0.5 to 2.5 above it, and looks down by 10 to 50
        // degrees.
        const WorldView view = ViewFrom({unit(rng) * 3, 0.5f + 2 * std::abs(unit(rng)), unit(rng) * 4},
                                        10 + 40 * std::abs(unit(rng)));
        const float bound = FlatHighlightBound(floor, {0, 1, 0}, l, view);
        const float seen = SeenHighlight(floor, l, view);
        EXPECT_GE(bound + 1e-6f, seen);
        // Counts the trials where a highlight is visible and the bound is less than half as much
        // again: a seen value of 0.4 needs a bound under 0.6. Without this count, a function that
        // returned 1 every time would pass the check above, since the power can't exceed 1.
        if (seen > 0.05f && bound < seen * 1.5f) ++tight;
    }
    EXPECT_GT(tight, 5) << "the bound should be near the truth where a highlight shows";
}

TEST(FlatHighlight, TheHomeRoomFloorCannotShowItsHighlightButAMirrorViewDoes) {
    const std::vector<glm::vec3> floor = {{-6, 0, -5}, {6, 0, -5}, {6, 0, 7}, {-6, 0, 7}};
    // The home scene: camera above the floor looking down a little, the sun behind and above it.
    const WorldView home = ViewFrom({0, 1.55f, -3.6f}, 12);
    // The rotations turn +Z into the direction the light travels, and the minus makes it point
    // towards the sun: about (0.32, 0.77, -0.56), which is above and behind a camera that looks
    // along +Z.
    const glm::vec3 sun = -(glm::angleAxis(glm::radians(-30.0f), glm::vec3(0, 1, 0)) *
                            glm::angleAxis(glm::radians(50.0f), glm::vec3(1, 0, 0)) * glm::vec3(0, 0, 1));
    EXPECT_LT(FlatHighlightBound(floor, {0, 1, 0}, sun, home), 1e-3f);
    // A light ahead of the camera, low enough that its mirror image lies in view.
    EXPECT_FLOAT_EQ(FlatHighlightBound(floor, {0, 1, 0}, glm::normalize(glm::vec3(0, 0.423f, 0.906f)), home),
                    1);
    // From behind, the shader lets no highlight through at all.
    EXPECT_EQ(FlatHighlightBound(floor, {0, 1, 0}, glm::vec3(0, -1, 0), home), 0);
}

TEST(ShadeItem, EachItemGetsOnlyTheFeaturesItUses) {
    const MeshData plane = MakePlane({12, 12});
    const FlatFace floor = *FindFlatFace(plane, Whole(plane));
    const WorldView view = ViewFrom({0, 1.55f, -3.6f}, 12);
    LightParams sun; // from behind the camera, over its shoulder: no highlight comes back to it
    // direction is the way the light travels, so the direction towards this light is its negative,
    // up and behind the camera.
    sun.direction = {0.2f, -0.8f, 0.6f};
    LightParams facing; // from ahead, low: its highlight on the floor shows
    facing.direction = {0, -0.423f, -0.906f};
    LightParams spot;
    spot.kind = LightKind::Spot;
    spot.position = {0, 3, 0};
    spot.direction = {0, -1, 0};
    // Only whether there is one matters here; nothing looks behind the pointer.
    static const int somewhere = 0;
    const Texture* const someTexture = reinterpret_cast<const Texture*>(&somewhere);

    MaterialParams matte;
    matte.color = Color(0.5f, 0.4f, 0.3f);
    matte.specular = 0;
    MaterialParams glossy = matte;
    glossy.specular = 0.8f;
    // Built from the glossy material, so its highlight strength is still set; the empty variant
    // expected below shows that being unlit outweighs it.
    MaterialParams unlit = glossy;
    unlit.lit = false;
    MaterialParams masked = matte;
    masked.mask = someTexture;
    MaterialParams textured = glossy;
    textured.texture = someTexture;

    struct Case {
        const char* name;
        MaterialParams material;
        bool flatMesh;
        std::vector<LightParams> lights;
        glm::mat4 model;
        WorldVariant expected;
        bool flatSurface;
    };
    const glm::mat4 at(1), mirrored = glm::scale(glm::mat4(1), glm::vec3(-1, 1, 1));
    // Fields not named in an expected variant keep their defaults. For a flat surface dirLights
    // counts the highlights that show and not the lights: sun and facing give 1, and facing, sun,
    // facing give 2. With no highlight left, the diffuse light goes into the colour and the
    // variant is empty, unless a texture or mask is still needed. A spot light turns the flat
    // surface off, and the floor is lit light by light. The mirrored floor keeps the sun's
    // highlight that the plain one drops.
    const Case cases[] = {
        {"unlit", unlit, false, {sun}, at, {}, false},
        {"lit round mesh",
         glossy,
         false,
         {sun, spot},
         at,
         {.lit = true, .specular = true, .dirLights = 1, .spotLights = 1},
         false},
        {"matte round mesh: no highlight work",
         matte,
         false,
         {sun},
         at,
         {.lit = true, .dirLights = 1},
         false},
        {"matte floor: one colour", matte, true, {sun}, at, {}, true},
        {"glossy floor, highlight out of view: one colour", glossy, true, {sun}, at, {}, true},
        {"glossy floor, highlight in view: only the light whose highlight shows",
         glossy,
         true,
         {sun, facing},
         at,
         {.lit = true, .flat = true, .specular = true, .dirLights = 1},
         true},
        {"glossy floor, two highlights in view",
         glossy,
         true,
         {facing, sun, facing},
         at,
         {.lit = true, .flat = true, .specular = true, .dirLights = 2},
         true},
        {"textured glossy floor, highlight out of view", textured, true, {sun}, at, {.texture = true}, true},
        {"masked floor: diffuse after the mask",
         masked,
         true,
         {sun},
         at,
         {.mask = true, .lit = true, .flat = true},
         true},
        {"floor under a spot light",
         matte,
         true,
         {sun, spot},
         at,
         {.lit = true, .dirLights = 1, .spotLights = 1},
         false},
        {"mirrored glossy floor keeps its highlight",
         glossy,
         true,
         {sun},
         mirrored,
         {.lit = true, .flat = true, .specular = true, .dirLights = 1},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without a face the item is shaded as a round mesh, whatever its material.
        const WorldShade s =
            ShadeItem(c.material, c.model, c.flatMesh ? &floor : nullptr, PackLights(c.lights), view);
        EXPECT_EQ(s.variant, c.expected);
        EXPECT_EQ(s.flatSurface, c.flatSurface);
    }

    // The highlight lights a flat item keeps are the ones that show, in the frame's order.
    LightParams brighter = facing;
    // Twice as bright as facing, so the two entries can be told apart and their order checked.
    brighter.intensity = 2;
    const WorldShade kept = ShadeItem(glossy, at, &floor, PackLights({facing, sun, brighter}), view);
    // Has to stop the test on failure, because the entries read next exist only if both lights
    // were kept.
    ASSERT_EQ(kept.variant.dirLights, 2);
    // The direction has three decimals and is not quite of unit length, hence the tolerance.
    EXPECT_NEAR(glm::distance(kept.highlightTowards[0], glm::vec3(0, 0.423f, 0.906f)), 0, 1e-3f);
    EXPECT_EQ(kept.highlightColor[0], glm::vec3(1));
    EXPECT_EQ(kept.highlightColor[1], glm::vec3(2));

    // Folded into one colour: the material's times the surface's diffuse light.
    const PackedLights lights = PackLights({sun});
    const WorldShade one = ShadeItem(matte, at, &floor, lights, view);
    // The floor faces up, so n.l is just the negated y of the light's unit direction: 0.8 / 1.02 =
    // 0.784. Red becomes 0.5 x (0.35 + 0.784) = 0.567 and blue 0.3 x (0.4 + 0.784) = 0.355.
    const glm::vec3 diffuse = view.ambient + glm::vec3(1) * std::max(0.0f, -glm::normalize(sun.direction).y);
    EXPECT_NEAR(one.color.r, 0.5f * diffuse.r, 1e-5f);
    EXPECT_NEAR(one.color.b, 0.3f * diffuse.b, 1e-5f);
    EXPECT_EQ(one.color.a, 1);
}

TEST(PackLights, DirectionalFirstThenSpotsAndNoMoreThanTheShadersTake) {
    LightParams dir;
    // Length 2 on purpose: the packed direction has to come out normalised as well as turned
    // round, as (0, 0, -1).
    dir.direction = {0, 0, 2};
    dir.color = Color(1, 0.5f, 0);
    dir.intensity = 2;
    LightParams spot;
    spot.kind = LightKind::Spot;
    spot.spotAngle = 60;
    // With the loop below this makes 13 lights, 11 directional and 2 spots, mixed so that packing
    // has to sort them by kind. Both spots are expected to survive the cut, which leaves
    // MAX_WORLD_LIGHTS - 2 places for directional lights.
    std::vector<LightParams> lights{spot, dir, spot};
    for (int i = 0; i < 10; ++i)
        lights.push_back(dir);
    const PackedLights p = PackLights(lights);
    EXPECT_EQ(p.dirCount + p.spotCount, MAX_WORLD_LIGHTS);
    EXPECT_EQ(p.spotCount, 2);
    EXPECT_EQ(p.dirTowards[0], glm::vec3(0, 0, -1));
    // Colour times intensity, (1, 0.5, 0) x 2, with no clamping at 1.
    EXPECT_EQ(p.dirColor[0], glm::vec3(2, 1, 0));
    // spotAngle is the full opening angle, so the cone's edge is the cosine of half of it: 30
    // degrees, about 0.866.
    EXPECT_NEAR(p.spotCone[0].x, std::cos(glm::radians(30.0f)), 1e-6f);
}

} // namespace
} // namespace wag
