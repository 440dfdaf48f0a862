#pragma once
// Per-engine lists of what the render system draws, kept by the components themselves (added when
// enabled, removed when disabled), so a frame never has to search the scene.
#include "engine/render/RenderTypes.h"

#include <algorithm>
#include <vector>

namespace wag {

class Camera;
class Light;
class Renderer;
class SceneObject;

// A component that adds world items (meshes, sprites, ropes) for the cameras that see its layer.
class WorldDrawable {
public:
    virtual ~WorldDrawable() = default;
    virtual SceneObject& DrawableObject() const = 0;
    // Appends this frame's items; called while drawing, so GPU uploads may happen here.
    virtual void CollectDraws(std::vector<DrawItem>& out) = 0;
};

// Something drawn inside each camera's pass after its world items (particles, world-space UI),
// or once after every camera (overlays such as screen-space UI) when the camera is null.
class CameraPass {
public:
    virtual ~CameraPass() = default;
    virtual void DrawForCamera(Renderer& renderer, const Camera& camera, const CameraParams& params) = 0;
    // After every camera, in the order the passes were added.
    virtual void DrawOverlay(Renderer& /*renderer*/) {}
};

struct RenderRegistry {
    std::vector<Camera*> cameras; // enable order
    std::vector<Light*> lights;
    std::vector<WorldDrawable*> drawables;
    std::vector<CameraPass*> passes;
    bool locatorInstalled = false;

    template <class T> static void Add(std::vector<T*>& list, T* item) {
        if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
    }
    template <class T> static void Remove(std::vector<T*>& list, T* item) {
        list.erase(std::remove(list.begin(), list.end(), item), list.end());
    }
};

} // namespace wag
