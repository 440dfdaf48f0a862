/*
 * Maps points between the world and screen pixels using a camera's transform, field of view and
 * viewport, and packs the same values into CameraParams for the renderer. An enabled camera enters
 * itself in the engine's RenderRegistry, and MainOf and AllByDepth search that list. Enabling one
 * also hooks the main camera into the object locators and the drag mover. Pixel rectangle, aspect
 * and matrices are worked out again on each call, so a resized screen or moved camera takes effect
 * at once.
 */
#include "engine/render/Camera.h"

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/input/DragMover.h"
#include "engine/render/Layers.h"
#include "engine/render/RenderRegistry.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace wag {

namespace {

// Scenarios tap 3D objects by name: the main camera says where an object's origin is on screen.
void InstallLocator(Engine& engine) {
    auto& registry = engine.Service<RenderRegistry>();
    // The flag sits in the engine's registry, so enabling a second camera does not push a second
    // locator. The callbacks hold the engine and look the main camera up on each call, so they
    // survive the camera that installed them.
    if (registry.locatorInstalled) return;
    registry.locatorInstalled = true;
    Engine* e = &engine;
    engine.Service<Screen>().locators.push_back([e](const SceneObject& o) -> std::optional<glm::vec2> {
        Camera* main = Camera::MainOf(*e);
        if (!main) return std::nullopt;
        const glm::vec3 p = main->WorldToScreenPoint(o.GetTransform().Position());
        // A point behind the camera still yields x and y, but mirrored, so it must not count as a
        // place to tap.
        if (p.z <= 0) return std::nullopt;
        return glm::vec2(p);
    });
    // The drag mover follows the finger through the main camera of this engine, unless a test gave
    // it a mapping of its own.
    DragProjection& drag = engine.Service<DragProjection>();
    // One mapping already set is enough to leave both alone, so a test's half is never paired with
    // the camera's half.
    if (drag.worldToScreen || drag.screenToWorld) return;
    drag.worldToScreen = [e](glm::vec3 world) -> std::optional<glm::vec3> {
        Camera* cam = Camera::MainOf(*e);
        if (!cam) return std::nullopt;
        return cam->WorldToScreenPoint(world);
    };
    drag.screenToWorld = [e](glm::vec3 p) -> std::optional<glm::vec3> {
        Camera* cam = Camera::MainOf(*e);
        if (!cam) return std::nullopt;
        return cam->ScreenToWorldPoint(p);
    };
}

} // namespace

Camera* Camera::Main() {
    Engine* e = Engine::CurrentOrNull();
    return e ? MainOf(*e) : nullptr;
}

Camera* Camera::MainOf(Engine& engine) {
    const auto& cams = engine.Service<RenderRegistry>().cameras;
    for (Camera* c : cams)
        if (c->CompareTag("MainCamera")) return c;
    return cams.empty() ? nullptr : cams.front();
}

std::vector<Camera*> Camera::AllByDepth(Engine& engine) {
    // Sorts a copy: MainOf falls back to the front of the registry's own list, whose order must
    // not follow depth.
    std::vector<Camera*> cams = engine.Service<RenderRegistry>().cameras;
    std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->m_Depth < b->m_Depth; });
    return cams;
}

void Camera::OnEnable() {
    RenderRegistry::Add(GetEngine().Service<RenderRegistry>().cameras, this);
    InstallLocator(GetEngine());
}

void Camera::OnDisable() {
    RenderRegistry::Remove(GetEngine().Service<RenderRegistry>().cameras, this);
}

glm::vec2 Camera::ScreenSize() const {
    const glm::ivec2 s = GetEngine().Service<Screen>().sizePx;
    // At least one pixel each way, so a screen without a size cannot cause a division by zero in
    // Aspect or ScreenToWorldPoint.
    return {std::max(1, s.x), std::max(1, s.y)};
}

// On an 800 x 600 screen the viewport {0, 0.5, 1, 0.5} gives h = 300 and y = 600 - (300 + 300) =
// 0: the upper half.
glm::vec4 Camera::PixelRect() const {
    const glm::vec2 s = ScreenSize();
    const float w = std::max(1.0f, m_Viewport.z * s.x), h = std::max(1.0f, m_Viewport.w * s.y);
    // Viewport y counts from the bottom; screen pixels from the top.
    return {m_Viewport.x * s.x, s.y - (m_Viewport.y * s.y + h), w, h};
}

float Camera::Aspect() const {
    const glm::vec4 r = PixelRect();
    return r.z / r.w;
}

glm::mat4 Camera::ViewMatrix() const {
    // Scale never distorts what a camera sees: only position and rotation count.
    const Transform& t = GetTransform();
    return glm::inverse(glm::translate(glm::mat4(1), t.Position()) * glm::mat4_cast(t.Rotation()));
}

glm::mat4 Camera::ProjectionMatrix() const {
    // Left-handed to match +Z forward, with depth running -1..1 as GL expects.
    return glm::perspectiveLH_NO(glm::radians(m_FieldOfView), Aspect(), m_Near, m_Far);
}

bool Camera::SeesLayer(int layer) const {
    return Layers::InMask(m_CullingMask, layer);
}

CameraParams Camera::Params() const {
    CameraParams p;
    p.position = GetTransform().Position();
    p.rotation = GetTransform().Rotation();
    p.view = ViewMatrix();
    p.fovY = m_FieldOfView;
    p.nearPlane = m_Near;
    p.farPlane = m_Far;
    p.clearColor = m_ClearColor;
    p.clearColour = m_ClearMode == CameraClear::Colour;
    // DepthOnly still clears depth, so that camera draws over the picture of the ones before it.
    p.clearDepth = m_ClearMode != CameraClear::Nothing;
    p.viewport = m_Viewport;
    return p;
}

Ray Camera::ScreenPointToRay(glm::vec2 px) const {
    // Two points on the same pixel, one unit of depth apart, give the direction. The ray therefore
    // starts on the near plane, not at the camera's position.
    const glm::vec3 nearPoint = ScreenToWorldPoint({px, m_Near});
    const glm::vec3 farPoint = ScreenToWorldPoint({px, m_Near + 1});
    Ray r;
    r.origin = nearPoint;
    r.direction = glm::normalize(farPoint - nearPoint);
    return r;
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
    const glm::vec4 cam = ViewMatrix() * glm::vec4(world, 1);
    const glm::vec4 clip = ProjectionMatrix() * cam;
    const glm::vec4 r = PixelRect();
    // clip.w equals the distance along the forward, so a point level with the camera has no
    // projection; it gets the middle of the viewport instead of a division by zero.
    if (std::abs(clip.w) < 1e-12f) return {r.x + r.z * 0.5f, r.y + r.w * 0.5f, cam.z};
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return {r.x + (ndc.x + 1) * 0.5f * r.z, r.y + (1 - ndc.y) * 0.5f * r.w, cam.z};
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 p) const {
    const glm::vec4 r = PixelRect();
    const float ndcX = (p.x - r.x) / r.z * 2 - 1;
    const float ndcY = 1 - (p.y - r.y) / r.w * 2;
    const float tanHalf = std::tan(glm::radians(m_FieldOfView) * 0.5f);
    // Undoes the projection at depth p.z. With a field of view of 60, aspect 4/3 and depth 10, the
    // top right corner (1, 1) becomes about (7.70, 5.77, 10) before the camera's rotation and
    // position are applied.
    const glm::vec3 local(ndcX * p.z * tanHalf * Aspect(), ndcY * p.z * tanHalf, p.z);
    const Transform& t = GetTransform();
    return t.Position() + t.Rotation() * local;
}

} // namespace wag
