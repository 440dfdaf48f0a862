#pragma once
// Routes the pointer to the UI: each press goes to the topmost raycast target across all canvases
// (higher sorting order first, then what is drawn last), and from there to the first control on it
// or above it that takes that kind of event. Release on the same control without passing the drag
// threshold is a click; passing it starts a drag instead. The game asks IsPointerOverUi() before
// treating a touch as its own.
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerHandler.h"

#include <optional>

namespace wag {

class UiGraphic;

struct UiHit {
    SceneObject* object = nullptr; // the element whose graphic was hit
    UiGraphic* graphic = nullptr;
    bool interactable = true; // canvas groups above it allow controls
};

class UiEventSystem {
public:
    // The engine's event system; the first call hooks it into the input's event stream.
    static UiEventSystem& Of(Engine& engine);
    static UiEventSystem& Current() { return Of(Engine::Current()); }

    // The topmost raycast target under a screen point, if any.
    std::optional<UiHit> Raycast(glm::vec2 px) const;
    bool IsPointerOverUi(glm::vec2 px) const { return Raycast(px).has_value(); }
    // At the pointer's current position.
    bool IsPointerOverUi() const;

    // Pixels the pointer must travel before a press becomes a drag: 10 at 160 dpi, scaled by the
    // screen's density unless set outright.
    static constexpr float BASE_DRAG_THRESHOLD = 10; // pixels at 160 dpi
    float DragThreshold() const;
    void SetDragThreshold(float px) { m_threshold = px; }

    // What the input calls for each event (public for tests that feed events directly).
    void OnInput(const InputEvent& e);
    // The control that took the current press (null between touches).
    Component* PressTarget() const { return m_press.Get(); }
    bool Dragging() const { return m_dragging; }

private:
    Component* FindTaker(SceneObject* from, unsigned kind) const;
    void Press(glm::vec2 px);
    void Move(glm::vec2 px);
    void Release(glm::vec2 px);
    void Reset();

    Engine* m_engine = nullptr;
    std::optional<float> m_threshold;
    bool m_pressed = false;
    bool m_dragging = false;
    bool m_clickable = false;
    glm::vec2 m_pressPos{0}, m_lastPos{0};
    Ref<SceneObject> m_pressObject;
    Ref<Component> m_press; // took press or click
    Ref<Component> m_drag;  // takes the drag
};

} // namespace wag
