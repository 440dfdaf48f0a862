/*
 * Turns raw pointer events into calls on UI controls. Of() installs it behind the input's existing
 * listener, and OnInput then feeds Press, Move and Release, which share one set of state for the
 * current touch. Press raycasts once and fixes who takes the press and who takes the drag; Move
 * and Release talk to those same components however far the pointer travels. Release ends with
 * Reset, so a move or release without a press before it does nothing.
 */
#include "engine/ui/UiEventSystem.h"

#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTree.h"

namespace wag {

UiEventSystem& UiEventSystem::Of(Engine& engine) {
    UiEventSystem& ui = engine.Service<UiEventSystem>();
    if (!ui.m_engine) {
        // Set before anything else is installed: UiSystem::Of below calls back into this function,
        // and the filled pointer makes that inner call return at once instead of recursing.
        ui.m_engine = &engine;
        // Chain behind whoever listened before, so both hear every event.
        auto& input = engine.Service<InputSystem>();
        input.onEvent = [previous = input.onEvent, &ui](const InputEvent& e) {
            if (previous) previous(e);
            ui.OnInput(e);
        };
        UiSystem::Of(engine);
    }
    return ui;
}

// Searches in the reverse of drawing order, so the first graphic that passes is the one on top. It
// ends the search even if no control would take the event, while an element with blocksRaycasts
// off lets the point through to what lies beneath.
std::optional<UiHit> UiEventSystem::Raycast(glm::vec2 px) const {
    if (!m_engine) return std::nullopt;
    std::vector<UiNode> nodes;
    const auto canvases = UiSystem::Of(*m_engine).CanvasesInDrawOrder();
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
        BuildUiTree(**c, nodes);
        for (auto n = nodes.rbegin(); n != nodes.rend(); ++n) {
            if (!n->blocksRaycasts || !InsideClip(*n, px)) continue;
            for (const auto& comp : n->object->Components()) {
                auto* g = UiGraphic::Of(*comp);
                if (g && g->m_RaycastTarget && g->HitTest(*n, px))
                    return UiHit{n->object, g, n->interactable};
            }
        }
    }
    return std::nullopt;
}

bool UiEventSystem::IsPointerOverUi() const {
    if (!m_engine) return false;
    return IsPointerOverUi(m_engine->Service<InputSystem>().PointerPosition());
}

float UiEventSystem::DragThreshold() const {
    if (m_threshold) return *m_threshold;
    const float dpi = m_engine ? m_engine->Service<Screen>().dpi : 160.0f;
    // At 320 dpi this gives 10 * 320 / 160 = 20 pixels. A reported density of 0 counts as 1, so
    // the threshold stays above zero.
    return BASE_DRAG_THRESHOLD * std::max(dpi, 1.0f) / 160.0f;
}

// Climbs from the hit element through its parents, so a label inside a button still reaches the
// button. Disabled handlers are passed over and the climb goes on above them.
Component* UiEventSystem::FindTaker(SceneObject* from, unsigned kind) const {
    for (SceneObject* o = from; o; o = o->Parent())
        for (auto& c : o->Components()) {
            auto* h = dynamic_cast<PointerHandler*>(c.get());
            if (h && (h->PointerKinds() & kind) && c->IsActiveAndEnabled()) return c.get();
        }
    return nullptr;
}

void UiEventSystem::OnInput(const InputEvent& e) {
    switch (e.kind) {
    case InputEvent::PointerPress:
        Press(e.position);
        break;
    case InputEvent::PointerMove:
        Move(e.position);
        break;
    case InputEvent::PointerRelease:
        Release(e.position);
        break;
    case InputEvent::Back:
        break;
    }
}

namespace {
PointerHandler* AsHandler(const Ref<Component>& c) {
    // dynamic_cast turns null into null, so callers need one check both for a component that is
    // gone and for one that handles no pointer.
    return dynamic_cast<PointerHandler*>(c.Get());
}
} // namespace

void UiEventSystem::Press(glm::vec2 px) {
    Reset();
    m_pressed = true;
    m_clickable = true;
    m_pressPos = m_lastPos = px;
    const auto hit = Raycast(px);
    if (!hit) return;
    m_pressObject = hit->object;
    m_press = FindTaker(hit->object, POINTER_PRESS | POINTER_CLICK);
    // Looked up apart from the press, so a button can take the press while a parent that scrolls
    // takes the drag.
    m_drag = FindTaker(hit->object, POINTER_DRAG);
    const PointerEvent ev{px, px, {0, 0}, m_pressObject};
    if (auto* h = AsHandler(m_press); h && (h->PointerKinds() & POINTER_PRESS)) h->OnPointerDown(ev);
}

void UiEventSystem::Move(glm::vec2 px) {
    if (!m_pressed) return;
    const PointerEvent ev{px, m_pressPos, px - m_lastPos, m_pressObject};
    // Updated only after the event is built, since its delta is measured from the previous
    // position.
    m_lastPos = px;
    const bool past = glm::length(px - m_pressPos) > DragThreshold();
    // Stays off for the rest of the touch: with a threshold of 10, moving 12 pixels away and back
    // again is no click.
    if (past) m_clickable = false;
    auto* drag = AsHandler(m_drag);
    if (!drag) return;
    if (!m_dragging && (past || drag->DragsWithoutThreshold())) {
        m_dragging = true;
        drag->OnBeginDrag(ev);
        drag = AsHandler(m_drag); // the begin may have removed it
    }
    if (m_dragging && drag) drag->OnDrag(ev);
}

void UiEventSystem::Release(glm::vec2) {
    if (!m_pressed) return;
    // Where the pointer last was: a release carries no reliable position of its own on every source.
    const glm::vec2 px = m_lastPos;
    if (glm::length(px - m_pressPos) > DragThreshold()) m_clickable = false;
    const PointerEvent ev{px, m_pressPos, px - m_lastPos, m_pressObject};
    if (auto* h = AsHandler(m_press); h && (h->PointerKinds() & POINTER_PRESS)) h->OnPointerUp(ev);
    if (m_dragging)
        if (auto* d = AsHandler(m_drag)) d->OnEndDrag(ev);
    if (m_clickable && m_press) {
        // Cast again because the handlers above may have moved or removed elements; a click needs
        // the same component to be found under the pointer.
        const auto hit = Raycast(px);
        Component* now = hit ? FindTaker(hit->object, POINTER_PRESS | POINTER_CLICK) : nullptr;
        if (now && now == m_press.Get())
            if (auto* h = AsHandler(m_press); h && (h->PointerKinds() & POINTER_CLICK)) h->OnPointerClick(ev);
    }
    Reset();
}

void UiEventSystem::Reset() {
    m_pressed = m_dragging = m_clickable = false;
    m_pressObject.Reset();
    m_press.Reset();
    m_drag.Reset();
}

} // namespace wag
