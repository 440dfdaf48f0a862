// The drag mover reads its engine's own screen mapping: no camera, no render module, and nothing
// shared between engines.
#include "engine/core/Engine.h"
#include "engine/input/DragMover.h"
#include "engine/input/Input.h"

#include <gtest/gtest.h>

namespace wag {
namespace {

// A flat mapping: a pixel is a hundredth of a world unit, depth is z.
DragProjection Flat() {
    DragProjection p;
    p.worldToScreen = [](glm::vec3 w) -> std::optional<glm::vec3> {
        return glm::vec3(w.x * 100, w.y * 100, w.z);
    };
    p.screenToWorld = [](glm::vec3 s) -> std::optional<glm::vec3> {
        return glm::vec3(s.x / 100, s.y / 100, s.z);
    };
    return p;
}

struct Rig {
    Engine engine{{.deterministic = true, .headless = true}};
    ScriptedInput input;
    SceneObject* tool = nullptr;
    DragMover* mover = nullptr;
    explicit Rig(bool mapped) {
        engine.Service<InputSystem>().SetSource(&input);
        if (mapped) engine.Service<DragProjection>() = Flat();
        tool = engine.CreateObject("Tool");
        tool->GetTransform().SetPosition({1, 2, 5});
        mover = tool->AddComponent<DragMover>();
    }
    glm::vec3 Drag(glm::vec2 from, glm::vec2 to) {
        input.Press(from);
        engine.RunFrame();
        input.Move(to);
        engine.RunFrame();
        input.Release();
        engine.RunFrame();
        return tool->GetTransform().Position();
    }
};

TEST(DragMover, EachEngineDragsThroughItsOwnMapping) {
    // Two engines at once, only one with a mapping: the other's object must stay put.
    Rig mapped(true), bare(false);
    const glm::vec3 moved = mapped.Drag({110, 210}, {310, 410});
    EXPECT_NEAR(glm::distance(moved, glm::vec3(3, 4, 5)), 0, 1e-5f)
        << "the grab offset is kept, the depth too";
    EXPECT_FALSE(mapped.mover->IsDragging());
    EXPECT_EQ(bare.Drag({110, 210}, {310, 410}), glm::vec3(1, 2, 5))
        << "the other engine's mapping is not its own";
    // A mapping set later on the bare engine is picked up there.
    bare.engine.Service<DragProjection>() = Flat();
    EXPECT_NEAR(glm::distance(bare.Drag({110, 210}, {10, 10}), glm::vec3(0, 0, 5)), 0, 1e-5f);
}

} // namespace
} // namespace wag
