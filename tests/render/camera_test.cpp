// Camera screen mapping, main-camera choice, the scenario locator and the drag mover: all maths,
// no GL.
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/input/DragMover.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Layers.h"
#include "engine/render/RenderTypeRegistration.h"

#include <gtest/gtest.h>

namespace wag {
namespace {

// Puts a camera on an object of its own, tagged as the main one unless told otherwise. The angles
// are in degrees.
Camera* MakeCamera(Engine& e, glm::vec3 pos, glm::vec3 euler, const char* tag = "MainCamera") {
    SceneObject* o = e.CreateObject("Cam");
    o->SetTag(tag);
    o->GetTransform().SetPosition(pos);
    o->GetTransform().SetEulerAngles(euler);
    return o->AddComponent<Camera>();
}

TEST(CameraMapping, ScreenAndWorldRoundTripAndAgreeWithTheRay) {
    Engine e({.deterministic = true, .headless = true});
    e.Service<Screen>().sizePx = {640, 1136};
    // Tilted and turned, like the close-up treatment view.
    Camera* cam = MakeCamera(e, {0.269f, 1.411f, -1.67f}, {10.824f, 90, 0});
    cam->m_FieldOfView = 90;
    const glm::vec3 points[] = {{3, 1, -1.5f}, {2, 0.2f, -2.2f}, {5, 2, 0}};
    for (glm::vec3 w : points) {
        // The z of a screen point is its depth in front of the camera, which is what
        // ScreenToWorldPoint needs to undo the mapping.
        const glm::vec3 s = cam->WorldToScreenPoint(w);
        EXPECT_GT(s.z, 0) << "in front of the camera";
        const glm::vec3 back = cam->ScreenToWorldPoint(s);
        EXPECT_NEAR(glm::distance(back, w), 0, 1e-4f);
        // The ray through that pixel passes through the point.
        const Ray r = cam->ScreenPointToRay(glm::vec2(s));
        const glm::vec3 toPoint = w - r.origin;
        // With a direction of length 1, the length of the cross product is the point's distance
        // from the ray's line. That alone would also accept a point behind the origin, which the
        // dot product below rules out.
        EXPECT_NEAR(glm::length(glm::cross(toPoint, r.direction)), 0, 1e-3f);
        EXPECT_GT(glm::dot(toPoint, r.direction), 0);
    }
    // The screen centre looks straight along the forward; the top-left pixel corner is up and left.
    const Ray centre = cam->ScreenPointToRay({320, 568});
    EXPECT_NEAR(glm::dot(centre.direction, cam->GetTransform().Forward()), 1, 1e-5f);
    // Taking the camera position away from a point at depth 1 leaves the direction towards that
    // corner. Its sign along Right and Up then tells the side.
    const glm::vec3 corner = cam->ScreenToWorldPoint({0, 0, 1}) - cam->GetTransform().Position();
    EXPECT_LT(glm::dot(corner, cam->GetTransform().Right()), 0);
    EXPECT_GT(glm::dot(corner, cam->GetTransform().Up()), 0);
}

TEST(CameraMapping, ViewportPlacesThePixels) {
    Engine e({.deterministic = true, .headless = true});
    e.Service<Screen>().sizePx = {400, 800};
    Camera* cam = MakeCamera(e, {0, 0, -5}, {0, 0, 0});
    cam->m_Viewport = {0.5f, 0.5f, 0.5f, 0.5f}; // the top-right quarter
    // The viewport counts from the bottom left, pixels from the top left. This quarter therefore
    // covers x 200 to 400 and y 0 to 400, and a point straight ahead lands in its middle, at (300,
    // 200). The depth is the 5 units from z = -5 to 0.
    const glm::vec3 s = cam->WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(s.x, 300, 1e-3f);
    EXPECT_NEAR(s.y, 200, 1e-3f);
    EXPECT_NEAR(s.z, 5, 1e-4f);
}

TEST(CameraMain, PrefersTheTaggedEnabledCameraAndLocatesObjectsForScenarios) {
    Engine e({.deterministic = true, .headless = true});
    e.Service<Screen>().sizePx = {640, 1136};
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* other = MakeCamera(e, {0, 0, -10}, {0, 0, 0}, "Untagged");
    // With no tagged camera around, an untagged one is used rather than none.
    EXPECT_EQ(Camera::Main(), other);
    Camera* main = MakeCamera(e, {0, 0, -5}, {0, 0, 0});
    EXPECT_EQ(Camera::Main(), main);
    // A disabled camera drops out of the choice even though it keeps its tag, so the untagged one
    // takes over until it is enabled again.
    main->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), other);
    main->SetEnabled(true);

    e.CreateObject("Bone")->GetTransform().SetPosition({0, 0, 3});
    e.CreateObject("Behind")->GetTransform().SetPosition({0, 0, -20});
    // The bone is straight ahead, so it is found at the screen centre, 640 / 2 and 1136 / 2. An
    // object behind the camera yields no position, just like a name that does not exist.
    const auto at = e.Service<Screen>().Locate(e, "Bone");
    ASSERT_TRUE(at);
    EXPECT_NEAR(at->x, 320, 1e-3f);
    EXPECT_NEAR(at->y, 568, 1e-3f);
    EXPECT_FALSE(e.Service<Screen>().Locate(e, "Behind"));
    EXPECT_FALSE(e.Service<Screen>().Locate(e, "Nobody"));
}

TEST(CameraLayers, NamesAndMasks) {
    EXPECT_EQ(Layers::NameToLayer("Default"), 0);
    EXPECT_EQ(Layers::NameToLayer("UI"), 5);
    // An unknown name gives -1, which cannot be confused with layer 0, the default one.
    EXPECT_EQ(Layers::NameToLayer("Nope"), -1);
    Engine e({.deterministic = true, .headless = true});
    Camera* cam = MakeCamera(e, {0, 0, 0}, {0, 0, 0});
    EXPECT_TRUE(cam->SeesLayer(Layers::UI));
    // With just the UI bit left in the mask, the default layer is no longer seen.
    cam->m_CullingMask = int(Layers::Bit(Layers::UI));
    EXPECT_TRUE(cam->SeesLayer(Layers::UI));
    EXPECT_FALSE(cam->SeesLayer(Layers::DEFAULT));
}

// The touch-drag mover keeps the grab offset and the depth while the finger moves.
TEST(DragMover, FollowsTheFingerAtTheObjectsDepthWhileEnabled) {
    RegisterRenderTypes(); // the camera made below gives the mover its mapping
    Engine e({.deterministic = true, .headless = true});
    e.Service<Screen>().sizePx = {640, 1136};
    ScriptedInput input;
    e.Service<InputSystem>().SetSource(&input);
    Camera* cam = MakeCamera(e, {0, 2, -6}, {15, 0, 0});
    SceneObject* tool = e.CreateObject("Tool");
    tool->GetTransform().SetPosition({0.5f, 1, 0});
    auto* mover = tool->AddComponent<DragMover>();
    // A frame with the finger up comes first, so the next one sees a new press.
    e.RunFrame();

    const glm::vec3 start = cam->WorldToScreenPoint(tool->GetTransform().Position());
    // Screen y grows downwards, so this grabs the tool 12 pixels to the right of its centre and 7
    // above it.
    const glm::vec2 grab = glm::vec2(start) + glm::vec2(12, -7); // a little off the object's centre
    input.Press(grab);
    e.RunFrame();
    EXPECT_TRUE(mover->IsDragging());
    EXPECT_NEAR(glm::distance(tool->GetTransform().Position(), glm::vec3(0.5f, 1, 0)), 0, 1e-5f)
        << "pressing does not jump";

    const glm::vec2 moved = grab + glm::vec2(100, 150);
    input.Move(moved);
    e.RunFrame();
    const glm::vec3 now = cam->WorldToScreenPoint(tool->GetTransform().Position());
    // The offset of the grab must survive the move. A tool that jumped to the finger would end at
    // start.x + 112 and start.y + 143 instead.
    EXPECT_NEAR(now.x, start.x + 100, 0.05f);
    EXPECT_NEAR(now.y, start.y + 150, 0.05f);
    EXPECT_NEAR(now.z, start.z, 1e-4f) << "same depth from the camera";

    // Switched off, the finger no longer moves it; after release nothing moves either.
    mover->SetEnabled(false);
    const glm::vec3 held = tool->GetTransform().Position();
    input.Move(moved + glm::vec2(50, 0));
    e.RunFrame();
    // Compared exactly, without a tolerance: a mover that is switched off must leave the position
    // alone.
    EXPECT_EQ(tool->GetTransform().Position(), held);
    mover->SetEnabled(true);
    // The mover is on again, but the finger lifts before the next frame runs. The tool must not
    // catch up with the 50 pixels moved in the meantime, nor follow the later move made with the
    // finger up.
    input.Release();
    e.RunFrame();
    input.Move(moved + glm::vec2(90, 0));
    e.RunFrame();
    EXPECT_EQ(tool->GetTransform().Position(), held);
    EXPECT_FALSE(mover->IsDragging());
}

} // namespace
} // namespace wag
