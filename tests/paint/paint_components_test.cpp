// The paint components in a headless engine: brushes paint in OnLateFrame, counters read the result
// the next frame, and the mask handed to the renderer follows the surface.
#include "engine/core/Engine.h"
#include "engine/geom/MeshCut.h"
#include "engine/paint/ChannelCounterComponent.h"
#include "engine/paint/LineHitterComponent.h"
#include "engine/paint/PaintSphereComponent.h"
#include "engine/paint/PaintWorld.h"
#include "engine/paint/PaintableMesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshSlicer.h"

#include <gtest/gtest.h>

namespace wag {
namespace {

constexpr int GREEN = 1;

class PaintComponents : public ::testing::Test {
protected:
    // A 2 x 2 floor plane (facing +Y) that can be painted, with its counter.
    ChannelCounterComponent* AddFloor(glm::vec3 at) {
        SceneObject* o = m_engine.CreateObject("Floor");
        o->GetTransform().SetPosition(at);
        auto* r = o->AddComponent<MeshRenderer>();
        r->m_Mesh = "plane";
        r->m_Size = {2, 1, 2};
        auto* p = o->AddComponent<PaintableMesh>();
        p->m_Width = p->m_Height = 64;
        return o->AddComponent<ChannelCounterComponent>();
    }
    PaintSphereComponent* AddSphere(glm::vec3 at, float radius) {
        SceneObject* o = m_engine.CreateObject("Brush");
        o->GetTransform().SetPosition(at);
        auto* s = o->AddComponent<PaintSphereComponent>();
        s->m_Radius = radius;
        s->m_Color = {0, 1, 0, 1};
        return s;
    }
    float Green(std::vector<ChannelCounterComponent*> list = {}) {
        return ChannelCounterComponent::Ratio(m_engine, list, GREEN, false);
    }
    Engine m_engine{{.deterministic = true, .headless = true}};
};

TEST_F(PaintComponents, SphereStrokeRaisesTheCountAndOnlyWhileEnabled) {
    ChannelCounterComponent* floor = AddFloor({0, 0, 0});
    PaintSphereComponent* brush = AddSphere({-0.9f, 0, 0}, 0.25f);
    brush->SetEnabled(false);
    m_engine.RunFrame();
    EXPECT_EQ(Green(), 0) << "a disabled sphere paints nothing";

    brush->SetEnabled(true);
    float last = 0;
    for (int i = 0; i <= 18; ++i) { // a stroke across the middle
        brush->GetTransform().SetPosition({-0.9f + 0.1f * float(i), 0, 0});
        m_engine.RunFrame();
        const float now = Green();
        EXPECT_GE(now, last);
        last = now;
    }
    // A band 0.5 wide over a 2-wide floor, about a quarter of it (rounded ends shave a little).
    EXPECT_NEAR(last, 0.25f, 0.04f);
    EXPECT_NEAR(ChannelCounterComponent::Ratio(m_engine, {}, GREEN, true), 1 - last, 1e-6f);
    EXPECT_EQ(Green({floor}), last);

    // The mask for the renderer is the surface upside down (pictures keep their top row first).
    PaintableMesh* paintable = floor->Paintable();
    const Image& mask = paintable->Mask()->GetImage();
    const PaintSurface& surface = *paintable->Surface();
    EXPECT_EQ(floor->GetComponent<MeshRenderer>()->Mask(), paintable->Mask());
    for (int y : {0, 20, 32, 63})
        EXPECT_EQ(mask.At(40, mask.height - 1 - y), surface.Texel(40, y));

    brush->SetEnabled(false);
    paintable->ResetPaint(Color::Clear());
    m_engine.RunFrame();
    EXPECT_EQ(Green(), 0);
}

TEST_F(PaintComponents, LineHitterPaintsTheFirstSurfaceWithTheSpheresBrush) {
    ChannelCounterComponent* low = AddFloor({0, 0, 0});
    ChannelCounterComponent* high = AddFloor({0, 0.5f, 0});
    PaintSphereComponent* brush = AddSphere({10, 10, 10}, 0.3f); // far away: paints nothing itself
    SceneObject* a = m_engine.CreateObject("A");
    SceneObject* b = m_engine.CreateObject("B");
    a->GetTransform().SetPosition({0, 2, 0});
    b->GetTransform().SetPosition({0, -2, 0});
    auto* line = m_engine.CreateObject("Line")->AddComponent<LineHitterComponent>();
    line->m_Sphere = brush;
    line->SetPoints(a, b);
    m_engine.RunFrame();
    EXPECT_TRUE(line->LastHit());
    EXPECT_GT(Green({high}), 0);
    EXPECT_EQ(Green({low}), 0) << "the upper floor shields the lower one";
    EXPECT_NEAR(Green(), Green({low, high}), 1e-6f) << "an empty list counts every counter";

    b->GetTransform().SetPosition({0, 1, 0}); // stops short of both
    high->Paintable()->ResetPaint(Color::Clear());
    m_engine.RunFrame();
    EXPECT_FALSE(line->LastHit());
    EXPECT_EQ(Green(), 0);
}

TEST(MeshSlicer, CutLeavesTheBackPieceAndMakesTheCutOffObjectWithACap) {
    Engine e({.deterministic = true, .headless = true});
    SceneObject* claw = e.CreateObject("Claw");
    claw->GetTransform().SetPosition({1, 0, 0});
    claw->GetTransform().SetLocalScale({2, 1, 1});
    claw->SetTag("Mong");
    auto* r = claw->AddComponent<MeshRenderer>();
    r->m_Mesh = "box";
    r->SetColor({1, 0, 0, 1});
    const float volume = MeshVolume(*r->Mesh());
    Material cap;
    cap.color = {0, 0, 1, 1};

    // World plane x = 1.5: half of the 2-wide (scaled) box's right side is cut off.
    const SliceResult s = SliceMesh(*r, {1.5f, 0, 0}, {1, 0, 0}, cap);
    ASSERT_TRUE(s.cut);
    EXPECT_EQ(s.kept, claw);
    ASSERT_NE(s.cutOff, nullptr);
    EXPECT_EQ(s.cutOff->Tag(), "Mong");
    auto* off = s.cutOff->GetComponent<MeshRenderer>();
    ASSERT_NE(off, nullptr);
    // Object space is unscaled: the cut sits at local x = 0.25.
    EXPECT_NEAR(MeshVolume(*r->Mesh()), volume * 0.75f, 1e-4f);
    EXPECT_NEAR(MeshVolume(*off->Mesh()), volume * 0.25f, 1e-4f);
    ASSERT_EQ(off->Materials().size(), 2u);
    EXPECT_EQ(off->Materials()[0].color, Color(1, 0, 0, 1));
    EXPECT_EQ(off->Materials()[1].color, cap.color);
    EXPECT_EQ(s.cutOff->GetTransform().Position(), claw->GetTransform().Position());

    const SliceResult miss = SliceMesh(*r, {5, 0, 0}, {1, 0, 0}, cap);
    EXPECT_FALSE(miss.cut);
    EXPECT_EQ(miss.cutOff, nullptr);
}

} // namespace
} // namespace wag
