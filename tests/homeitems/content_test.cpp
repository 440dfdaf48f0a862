// The shipped home tool models, the shelf, its slot template and the arrival effect: each loads clean
// and is built the way the slots and the room expect.
#include "apps/common/Boot.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "game/data/Tools.h"
#include "game/home/items/ToolManager.h"
#include "game/home/items/ToolSlot.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace {

class Content : public ::testing::Test {
protected:
    void SetUp() override {
        m_oldRoot = wag::Resources::Root();
        wag::Resources::SetRoot(WAGWELL_RESOURCES_DIR);
        wag::Templates::ClearCache();
        engine.Destroy(engine.CreateObject("First"));
        wag::RegisterAllTypes();
    }
    void TearDown() override {
        wag::Templates::ClearCache();
        wag::Resources::SetRoot(m_oldRoot);
    }
    // Loads and makes the template, with no error on the way.
    wag::SceneObject* Make(const std::string& path) {
        wag::LogCapture log;
        auto t = wag::Templates::Load(path);
        wag::SceneObject* o = t ? wag::Templates::Instantiate(*t) : nullptr;
        EXPECT_FALSE(log.HasError()) << log.Entries().front().text;
        return o;
    }

    wag::Engine engine{{.deterministic = true, .headless = true}};
    std::filesystem::path m_oldRoot;
};

struct Box {
    glm::vec3 lo{1e9f}, hi{-1e9f};
};

// Every mesh's corners in the model's own space.
Box Bounds(wag::SceneObject& root) {
    Box b;
    const glm::mat4 toRoot = root.GetTransform().WorldToLocal();
    for (wag::MeshRenderer* r : root.GetComponentsInChildren<wag::MeshRenderer>()) {
        const wag::MeshData* mesh = r->Mesh();
        if (!mesh) continue;
        const glm::mat4 m = toRoot * r->GetTransform().LocalToWorld();
        for (const glm::vec3& p : mesh->positions) {
            const glm::vec3 q = glm::vec3(m * glm::vec4(p, 1));
            b.lo = glm::min(b.lo, q);
            b.hi = glm::max(b.hi, q);
        }
    }
    return b;
}

// Each of the 30 loads; stands on its base within the 0.32 m cube; ids 19-30 are all gold, the rest
// have none, and only the golden ones sparkle.
TEST_F(Content, EveryHomeToolModelLoadsFitsItsCubeAndGoldenOnesAreGold) {
    constexpr float HALF = 0.16f, TOLERANCE = 0.003f;
    for (int id = 1; id <= 30; ++id) {
        SCOPED_TRACE("Tool " + std::to_string(id));
        wag::SceneObject* model = Make("Home/Tools/Tool " + std::to_string(id));
        ASSERT_TRUE(model);
        auto renderers = model->GetComponentsInChildren<wag::MeshRenderer>();
        EXPECT_GE(renderers.size(), 4u) << "a recognisable model, not a token";
        const Box b = Bounds(*model);
        EXPECT_NEAR(b.lo.y, 0.0f, 0.01f) << "it stands on its base";
        EXPECT_LE(b.hi.y, 2 * HALF + TOLERANCE);
        for (int axis : {0, 2}) {
            EXPECT_GE(b.lo[axis], -HALF - TOLERANCE) << "axis " << axis;
            EXPECT_LE(b.hi[axis], HALF + TOLERANCE) << "axis " << axis;
        }
        const bool golden = id >= 19;
        for (wag::MeshRenderer* r : renderers)
            for (const auto& material : r->m_Materials)
                EXPECT_EQ(material.Path().find("Gold") != std::string::npos, golden)
                    << r->Object().Name() << " wears " << material.Path();
        EXPECT_EQ(!model->GetComponentsInChildren<wag::ParticleSystem>().empty(), golden);
        engine.Destroy(model);
        engine.RunFrame();
    }
}

// The slot template: a shrunk holder, a camera view in front looking in, a dark light, the effect.
TEST_F(Content, ToolSlotTemplateIsWholeAndStartsEmpty) {
    wag::SceneObject* o = Make("Home/Items/ToolSlot");
    ASSERT_TRUE(o);
    auto* slot = o->GetComponent<ToolSlot>();
    ASSERT_TRUE(slot);
    ASSERT_TRUE(slot->m_SlotParent && slot->m_CameraPosition && slot->m_EffectParent && slot->m_Light);
    EXPECT_EQ(slot->m_SlotParent->GetTransform().LocalScale(), glm::vec3(0));
    EXPECT_FALSE(slot->m_Light->ActiveSelf());
    const wag::Transform& view = slot->m_CameraPosition->GetTransform();
    EXPECT_LT(view.LocalPosition().z, -0.5f) << "in front of the shelf, which faces -Z";
    EXPECT_GT(view.Forward().z, 0.9f) << "looking in";
    ASSERT_TRUE(slot->m_ReceiveEffectPrefab.Get());
    wag::SceneObject* effect = wag::Templates::Instantiate(*slot->m_ReceiveEffectPrefab.Get());
    auto bursts = effect->GetComponentsInChildren<wag::ParticleSystem>();
    EXPECT_GE(bursts.size(), 2u);
    for (auto* p : bursts)
        EXPECT_FALSE(p->m_Loop) << p->Object().Name() << ": a burst, not a fountain";
}

// The shelf: a grid with a place for every tool slot of the table, whose slots stand on the
// boards' tops, within the shelf's width.
TEST_F(Content, ToolShelfSlotsStandOnItsBoards) {
    wag::SceneObject* o = Make("Home/Items/ToolShelf");
    ASSERT_TRUE(o);
    auto* shelf = o->GetComponent<ToolManager>();
    ASSERT_TRUE(shelf);
    const int rows = shelf->m_Row, columns = shelf->m_Column;
    int lastSlot = 0;
    for (const ToolData& tool : Tools::data())
        lastSlot = std::max(lastSlot, tool.slotId);
    EXPECT_GE(rows * columns, lastSlot) << "every tool of the table has a place on the shelf";
    shelf->Setup();
    ASSERT_EQ(shelf->m_ItemSlots.size(), size_t(rows * columns));
    for (int row = 0; row < rows; ++row) {
        wag::SceneObject* board = o->FindChild("Wood/Board " + std::to_string(row + 1));
        ASSERT_TRUE(board);
        const wag::MeshRenderer* r = board->GetComponent<wag::MeshRenderer>();
        const float top = board->GetTransform().LocalPosition().y + r->m_Size.y / 2;
        const float halfWidth = r->m_Size.x / 2;
        for (int column = 0; column < columns; ++column) {
            const glm::vec3 at = shelf->GetSlot(row * columns + column + 1)->GetTransform().LocalPosition();
            EXPECT_NEAR(at.y, top, 1e-4f) << "row " << row << " column " << column;
            EXPECT_LT(std::abs(at.x) + 0.16f, halfWidth);
            const float front = board->GetTransform().LocalPosition().z - r->m_Size.z / 2;
            EXPECT_GT(at.z - 0.16f, front - 0.02f) << "the tool stays on the board";
        }
    }
}

} // namespace
