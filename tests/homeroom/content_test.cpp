// The shipped room, its twelve decorations and eight frames: each loads clean and draws what it
// names, each piece fits the place the room keeps for it and faces into the room, and the door to
// the special room opens and shuts.
#include "RoomFixture.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/render/Material.h"

#include <glm/gtc/matrix_transform.hpp>
#include <set>

using namespace roomtest;

namespace {

class RoomContent : public RoomFixture {};

std::vector<std::string> AllPaths() {
    std::vector<std::string> paths = {"Home/Room/Room"};
    for (int i = 1; i <= 12; ++i)
        paths.push_back("Home/Decors/Decor " + std::to_string(i));
    for (int i = 1; i <= 8; ++i)
        paths.push_back("Home/Frames/Frame " + std::to_string(i));
    return paths;
}

TEST_F(RoomContent, EveryTemplateLoadsAndDrawsEachSubMeshWithAMaterial) {
    for (const std::string& path : AllPaths()) {
        SCOPED_TRACE(path);
        wag::LogCapture log;
        wag::SceneObject* root = Make(path);
        ASSERT_TRUE(root);
        const auto renderers = root->GetComponentsInChildren<wag::MeshRenderer>(true);
        ASSERT_FALSE(renderers.empty());
        for (wag::MeshRenderer* r : renderers) {
            SCOPED_TRACE(r->m_Mesh);
            const wag::MeshData* mesh = r->Mesh();
            ASSERT_TRUE(mesh) << "mesh did not load";
            // One material per sub-mesh: a missing one would draw a sub-mesh in the last one's colour.
            EXPECT_EQ(r->m_Materials.size(), std::max<size_t>(1, mesh->subMeshes.size()));
            for (const auto& m : r->m_Materials) {
                EXPECT_TRUE(m.Get()) << m.Path();
                if (m.Get() && m.Get()->texture) {
                    EXPECT_EQ(mesh->uvs.size(), mesh->positions.size()) << "a textured mesh needs UVs";
                }
            }
        }
        engine->Destroy(root);
        engine->RunFrame();
        EXPECT_FALSE(log.HasError()) << (log.Entries().empty() ? "" : log.Entries().front().text);
    }
}

// Floor pieces stand on the floor inside their footprint; wall pieces are centred on the origin
// within their place's width, height and depth.
TEST_F(RoomContent, EachPieceFitsItsPlace) {
    struct Case {
        std::string path;
        glm::vec3 size;
        bool wall;
    };
    std::vector<Case> cases;
    for (int i = 1; i <= 12; ++i)
        cases.push_back(
            {"Home/Decors/Decor " + std::to_string(i), DecorPlaceSize(i).size, DecorPlaceSize(i).wall});
    for (int i = 1; i <= 8; ++i)
        cases.push_back({"Home/Frames/Frame " + std::to_string(i), FRAME_SIZE, true});
    const float eps = 1e-3f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        wag::SceneObject* root = Make(c.path);
        ASSERT_TRUE(root);
        const Box b = Bounds(*root);
        if (c.wall) {
            const glm::vec3 half = c.size * 0.5f;
            EXPECT_TRUE(glm::all(glm::greaterThanEqual(b.lo, -half - eps)) &&
                        glm::all(glm::lessThanEqual(b.hi, half + eps)))
                << "bounds " << b.lo.x << " " << b.lo.y << " " << b.lo.z << " .. " << b.hi.x << " " << b.hi.y
                << " " << b.hi.z;
            // Hung by its middle: not all of it above, below or to one side.
            EXPECT_TRUE(glm::all(glm::lessThan(b.lo, glm::vec3(0))) &&
                        glm::all(glm::greaterThan(b.hi, glm::vec3(0))));
        } else {
            EXPECT_NEAR(b.lo.y, 0.0f, 0.006f) << "stands on the floor";
            EXPECT_LE(b.hi.y, c.size.y + eps);
            EXPECT_LE(std::max(-b.lo.x, b.hi.x), c.size.x / 2 + eps);
            EXPECT_LE(std::max(-b.lo.z, b.hi.z), c.size.z / 2 + eps);
            EXPECT_GT(b.hi.y - b.lo.y, c.size.y * 0.3f) << "uses its place";
        }
        engine->Destroy(root);
        engine->RunFrame();
    }
}

// The side a viewer sees is -Z: every frame's picture and each clock's face look that way, and
// each frame shows a picture of its own.
TEST_F(RoomContent, WallPiecesFaceMinusZAndFramesShowTheirOwnPictures) {
    std::set<std::string> pictures;
    std::vector<std::string> paths = {"Home/Decors/Decor 6", "Home/Decors/Decor 12"};
    for (int i = 1; i <= 8; ++i)
        paths.push_back("Home/Frames/Frame " + std::to_string(i));
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        wag::SceneObject* root = Make(path);
        ASSERT_TRUE(root);
        const bool frame = path.find("Frame") != std::string::npos;
        int faces = 0;
        const glm::mat4 toRoot = root->GetTransform().WorldToLocal();
        for (wag::MeshRenderer* r : root->GetComponentsInChildren<wag::MeshRenderer>(true)) {
            const wag::MeshData* mesh = r->Mesh();
            ASSERT_TRUE(mesh);
            const glm::mat3 n = glm::mat3(toRoot * r->Object().GetTransform().LocalToWorld());
            for (size_t k = 0; k < r->m_Materials.size() && k < mesh->subMeshes.size(); ++k) {
                const auto material = r->m_Materials[k].Get();
                const bool face =
                    frame ? material && material->texture : r->m_Materials[k].Path().ends_with("ClockFace");
                if (!face) continue;
                ++faces;
                if (frame) pictures.insert(material->texture->Path());
                const auto& sub = mesh->subMeshes[k];
                for (uint32_t i = sub.firstIndex; i < sub.firstIndex + sub.indexCount; ++i)
                    ASSERT_LT(glm::normalize(n * mesh->normals[mesh->indices[i]]).z, -0.9f);
            }
        }
        EXPECT_EQ(faces, 1) << "one picture or clock face";
        engine->Destroy(root);
        engine->RunFrame();
    }
    EXPECT_EQ(pictures.size(), 8u);
}

// The door hangs shut, swings into the room on "Open" (clear of the special room's doorway) and
// comes back on "Close".
TEST_F(RoomContent, DoorOpensIntoTheRoomAndCloses) {
    wag::SceneObject* room = Make("Home/Room/Room");
    ASSERT_TRUE(room);
    wag::SceneObject* door = room->FindChild("Door");
    ASSERT_TRUE(door);
    auto* player = door->GetComponent<wag::ClipPlayer>();
    ASSERT_TRUE(player);
    ASSERT_TRUE(player->State("Open"));
    ASSERT_TRUE(player->State("Close"));
    // The leaf's far edge, where the knob is, in the room's space.
    auto farEdge = [&] {
        const Box b = Bounds(*door);
        const glm::mat4 m = door->GetTransform().LocalToWorld();
        return glm::vec3(m * glm::vec4(b.hi.x, 1, 0, 1));
    };
    const glm::vec3 hinge = door->GetTransform().Position();
    for (int i = 0; i < 30; ++i)
        engine->RunFrame();
    EXPECT_NEAR(farEdge().z, hinge.z, 0.02f) << "shut at first";
    EXPECT_GT(farEdge().x, hinge.x + 0.9f);

    ASSERT_TRUE(player->Play("Open"));
    for (int i = 0; i < 90; ++i)
        engine->RunFrame();
    EXPECT_LT(farEdge().z, hinge.z - 0.9f) << "swung into the room, out of the doorway";
    EXPECT_NEAR(farEdge().x, hinge.x, 0.2f);

    ASSERT_TRUE(player->Play("Close"));
    for (int i = 0; i < 90; ++i)
        engine->RunFrame();
    EXPECT_NEAR(farEdge().z, hinge.z, 0.02f) << "shut again";
}

} // namespace
