// Where the room puts things: the places of the decorations, frames, pet, special friend, tool
// shelf, gift box and camera stations stay clear of the room's own furniture, and the room stays
// cheap to draw (a moderate number of draws, its big surfaces flat).
#include "RoomFixture.h"

#include "engine/render/WorldShading.h"

#include <map>

using namespace roomtest;

namespace {

class RoomLayout : public RoomFixture {};

struct Volume {
    std::string name;
    Box box;
    std::string exempt; // a renderer allowed inside (the shell's hooks behind the frames)
};

Box Around(glm::vec3 lo, glm::vec3 hi) {
    Box b;
    b.lo = lo;
    b.hi = hi;
    return b;
}

// A floor place: its footprint in any turn of the slot, from just above the floor.
Box FloorPlace(glm::vec3 at, glm::vec3 size) {
    const float half = std::max(size.x, size.z) / 2;
    return Around({at.x - half, 0.001f, at.z - half}, {at.x + half, size.y, at.z + half});
}

// A wall place on the front wall (z = -3.5) or the left wall (x = -3.5): the space it may take
// in front of the wall.
Box WallPlace(glm::vec3 at, glm::vec2 size, bool front) {
    const float depth = 0.15f;
    if (front)
        return Around({at.x - size.x / 2, at.y - size.y / 2, -3.5f},
                      {at.x + size.x / 2, at.y + size.y / 2, -3.5f + depth});
    return Around({-3.5f, at.y - size.y / 2, at.z - size.x / 2},
                  {-3.5f + depth, at.y + size.y / 2, at.z + size.x / 2});
}

std::vector<Volume> Volumes() {
    std::vector<Volume> v;
    const glm::vec3 decor[] = {
        {-3.0f, 0, -3.0f}, {1.9f, 0, -3.0f}, {-1.0f, 0, -1.6f}, {-2.6f, 0, -0.4f}, {-2.2f, 0, -2.4f}};
    for (int d = 1; d <= 5; ++d)
        v.push_back(
            {"decor place " + std::to_string(d), FloorPlace(decor[d - 1], DecorPlaceSize(d).size), ""});
    v.push_back({"decor place 6", WallPlace({0.4f, 2.2f, -3.45f}, {0.7f, 0.7f}, true), "Shell"});
    const glm::vec3 frames[] = {
        {-1.5f, 1.7f, -3.45f}, {1.4f, 1.5f, -3.45f}, {-3.45f, 1.7f, -1.9f}, {-3.45f, 1.6f, 0.4f}};
    for (int f = 1; f <= 4; ++f)
        v.push_back({"frame place " + std::to_string(f),
                     WallPlace(frames[f - 1], {FRAME_SIZE.x, FRAME_SIZE.y}, f <= 2), "Shell"});
    v.push_back({"pet", Around({-0.6f, 0.02f, -0.1f}, {0.6f, 1.4f, 1.3f}), ""});
    v.push_back({"special friend", Around({1.75f, 0.15f, 4.85f}, {2.65f, 1.4f, 5.75f}), ""});
    v.push_back({"tool shelf", Around({3.0f, 0.6f, -0.65f}, {3.42f, 2.3f, 1.85f}), ""});
    v.push_back({"gift box and balloon", Around({-2.0f, 0.8f, 0.4f}, {-1.0f, 2.6f, 1.4f}), ""});
    const glm::vec3 stations[] = {{0, 1.3f, -2.0f},    {0, 1.0f, -0.6f},   {0.6f, 2.0f, 0.4f},
                                  {1.0f, 1.45f, 0.6f}, {2.2f, 1.4f, 1.8f}, {2.2f, 1.1f, 3.9f}};
    for (const glm::vec3& s : stations)
        v.push_back({"camera station", Around(s - 0.3f, s + 0.3f), ""});
    // The special station looks through the doorway at the friend: keep the line of sight open.
    v.push_back({"view through the door", Around({1.85f, 0.3f, 1.8f}, {2.55f, 1.6f, 4.8f}), "Leaf"});
    return v;
}

TEST_F(RoomLayout, PlacesStayClearOfTheRoom) {
    wag::SceneObject* room = Make("Home/Room/Room");
    ASSERT_TRUE(room);
    std::map<std::string, int> hits;
    const auto volumes = Volumes();
    ForEachVertex(*room, [&](const wag::MeshRenderer& r, glm::vec3 p) {
        for (const Volume& v : volumes) {
            if (!v.exempt.empty() && r.Object().Name() == v.exempt) continue;
            if (v.box.Contains(p)) ++hits[v.name + " (" + r.Object().Name() + ")"];
        }
    });
    for (const auto& [name, count] : hits)
        ADD_FAILURE() << name << ": " << count << " vertices of the room inside";
}

// The door is the one thing in the view through the doorway, and only while shut.
TEST_F(RoomLayout, OnlyTheShutDoorStandsInTheDoorway) {
    wag::SceneObject* room = Make("Home/Room/Room");
    ASSERT_TRUE(room);
    const Box doorway = Around({1.75f, 0.05f, 3.45f}, {2.65f, 1.95f, 3.7f});
    int inside = 0;
    ForEachVertex(*room, [&](const wag::MeshRenderer& r, glm::vec3 p) {
        if (doorway.Contains(p)) {
            EXPECT_EQ(r.Object().Name(), "Leaf") << p.x << " " << p.y << " " << p.z;
            ++inside;
        }
    });
    EXPECT_GT(inside, 0) << "the shut door fills its doorway";
}

// The software renderer pays per draw and per lit pixel: the room stays within a modest number of
// sub-meshes, and its floor, walls and ceiling, most of what the camera sees, are drawn as flat
// planes, which are lit once per draw instead of per pixel.
TEST_F(RoomLayout, TheRoomIsCheapToDraw) {
    wag::SceneObject* room = Make("Home/Room/Room");
    ASSERT_TRUE(room);
    size_t draws = 0;
    double flatArea = 0;
    for (wag::MeshRenderer* r : room->GetComponentsInChildren<wag::MeshRenderer>(true)) {
        const wag::MeshData* mesh = r->Mesh();
        ASSERT_TRUE(mesh);
        draws += std::max<size_t>(1, mesh->subMeshes.size());
        if (r->Object().Name() != "Shell") continue;
        for (const auto& sub : mesh->subMeshes) {
            if (!wag::FindFlatFace(*mesh, sub)) continue;
            for (uint32_t i = sub.firstIndex; i + 2 < sub.firstIndex + sub.indexCount; i += 3) {
                const glm::vec3 a = mesh->positions[mesh->indices[i]],
                                b = mesh->positions[mesh->indices[i + 1]],
                                c = mesh->positions[mesh->indices[i + 2]];
                flatArea += 0.5 * glm::length(glm::cross(b - a, c - a));
            }
        }
    }
    EXPECT_LE(draws, 150u);
    // Floor and ceiling 7 x 7 m, four walls 7 x 3 m, less the window and the doorway.
    const double planes = 2 * 49.0 + 4 * 21.0 - 1.4 * 1.3 - 1.0 * 2.0;
    EXPECT_GT(flatArea, 0.97 * planes) << "a big surface is no longer one plane per sub-mesh";
}

} // namespace
