#pragma once
// What the autoplayer may look at: the objects that are shown, where they show on screen (the UI
// at its rectangles, the world through the main camera, as a scenario's object queries place
// them) and what a finger would touch at a point. Nothing here changes the game.
#include "engine/core/Engine.h"

#include <optional>
#include <string_view>
#include <vector>

namespace wag {

class SceneView {
public:
    explicit SceneView(Engine& engine) : m_engine(engine) {}

    // Active objects with that name and tag (empty: any), in search order.
    std::vector<SceneObject*> Find(std::string_view name, std::string_view tag = {}) const;
    // The first active object with that name and tag (empty: any) below `root`, or `root` itself.
    static SceneObject* FindBelow(SceneObject& root, std::string_view name, std::string_view tag = {});
    // Where the object shows on screen, if it does.
    std::optional<glm::vec2> OnScreen(const SceneObject& object) const;
    // A world point through the main camera: screen pixels and the depth in front of it.
    std::optional<glm::vec3> Project(glm::vec3 world) const;
    glm::vec2 ScreenSize() const;
    // Inside the screen with `margin` pixels to spare on every side.
    bool Inside(glm::vec2 px, float margin = 0) const;
    // The UI element a touch at this point lands on (the topmost raycast target), if any.
    SceneObject* UiAt(glm::vec2 px) const;
    // Whether a tap at the object's place would land on it (or on one of its children).
    bool Tappable(const SceneObject& object) const;

    double RealTime() const { return m_engine.GetClock().realTime; }
    double GameTime() const { return m_engine.GetClock().gameTime; }
    Engine& GetEngine() const { return m_engine; }

private:
    Engine& m_engine;
};

} // namespace wag
