/*
 * Turns the input source's events into pointer and back-key state, and settles whether an overlay
 * or the game gets the back key. OnFrameStart clears the one-frame flags, polls, then applies the
 * events in order, so an onEvent listener sees the state as of its own event.
 */
#include "engine/input/Input.h"

namespace wag {

void ScriptedInput::Poll(std::vector<InputEvent>& out) {
    bool transition = false;
    while (!m_queue.empty()) {
        InputEvent e = m_queue.front();
        bool isTransition = e.kind == InputEvent::PointerPress || e.kind == InputEvent::PointerRelease;
        // The second press or release stays queued with everything behind it: Press, Move, Release
        // queued together give Press and Move now and Release at the next poll.
        if (isTransition && transition) break;
        transition |= isTransition;
        out.push_back(e);
        m_queue.pop_front();
    }
}

void InputSystem::OnFrameStart(Engine&) {
    m_down = m_up = m_back = false;
    m_backTakenBy = 0;
    // Taken before the events run, so a listener that removes the last overlay does not hand this
    // frame's tap to the game.
    m_coveredAtFrameStart = !m_overlays.empty();
    m_events.clear();
    if (m_source) m_source->Poll(m_events);
    for (const InputEvent& e : m_events) {
        switch (e.kind) {
        case InputEvent::PointerPress:
            m_down = true;
            m_held = true;
            m_position = e.position;
            break;
        case InputEvent::PointerMove:
            m_position = e.position;
            break;
        case InputEvent::PointerRelease:
            m_up = true;
            m_held = false;
            break;
        case InputEvent::Back:
            m_back = true;
            break;
        }
        if (onEvent) onEvent(e);
    }
    if (m_back && !m_overlays.empty()) {
        m_backTakenBy = m_overlays.back();
        m_back = false;
    }
}

int InputSystem::AddOverlay() {
    m_overlays.push_back(m_nextOverlay);
    return m_nextOverlay++;
}

void InputSystem::RemoveOverlay(int id) {
    std::erase(m_overlays, id);
    if (m_backTakenBy == id) m_backTakenBy = 0;
}

InputSystem& Input::System() {
    return Engine::Current().Service<InputSystem>();
}

} // namespace wag
