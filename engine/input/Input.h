#pragma once
// The primary pointer (a finger, or the left mouse button) and the device back key (Escape on
// desktop). Positions are screen pixels from the top-left corner. State changes once per frame, at
// frame step 1, from the engine's input source.
#include "engine/core/Engine.h"

#include <deque>
#include <functional>
#include <glm/glm.hpp>

namespace wag {

struct InputEvent {
    enum Kind { PointerPress, PointerMove, PointerRelease, Back } kind;
    glm::vec2 position{0};
};

// Where input comes from: SDL events in the window app, a script in tests and scenarios.
class InputSource {
public:
    virtual ~InputSource() = default;
    // Appends this frame's events.
    virtual void Poll(std::vector<InputEvent>& out) = 0;
};

// Test and scenario input: queued events come out at most one press or release per frame, so a
// tap never collapses into a frame that is both down and up.
class ScriptedInput final : public InputSource {
public:
    void Press(glm::vec2 p) {
        m_last = p;
        m_queue.push_back({InputEvent::PointerPress, p});
    }
    void Move(glm::vec2 p) {
        m_last = p;
        m_queue.push_back({InputEvent::PointerMove, p});
    }
    void Release() { m_queue.push_back({InputEvent::PointerRelease, m_last}); }
    void Back() { m_queue.push_back({InputEvent::Back, m_last}); }
    bool Idle() const { return m_queue.empty(); }
    // Where the queued input leaves the pointer.
    glm::vec2 LastPosition() const { return m_last; }
    void Poll(std::vector<InputEvent>& out) override;

private:
    std::deque<InputEvent> m_queue;
    glm::vec2 m_last{0}; // where the last queued press or move leaves the pointer
};

class InputSystem final : public EngineSystem {
public:
    int FrameOrder() const override { return SystemOrder::INPUT; }
    void SetSource(InputSource* source) { m_source = source; }
    InputSource* Source() const { return m_source; }

    // Game-side reads: nothing while an overlay is up (see AddOverlay).
    bool PointerDown() const { return m_down && Uncovered(); }
    bool PointerHeld() const { return m_held && Uncovered(); }
    bool PointerUp() const { return m_up && Uncovered(); }
    glm::vec2 PointerPosition() const { return m_position; }
    bool BackPressed() const { return m_back; }

    // A layer above every scene (a full-screen ad) takes the input while it is up: the UI still
    // routes every pointer event, so the layer's own buttons answer, but the pointer reads above
    // give nothing to the game beneath; the newest overlay gets the back key, and BackPressed()
    // reads false for everyone else. The input of a frame that began under an overlay stays its
    // own even when the overlay goes in that frame: the tap that closes an ad is not also a tap on
    // the game.
    int AddOverlay();
    void RemoveOverlay(int id);
    bool BackTakenBy(int id) const { return id != 0 && m_backTakenBy == id; }

    // Runs for each event after the state is updated (the UI's pointer routing listens here).
    std::function<void(const InputEvent&)> onEvent;

    void OnFrameStart(Engine& engine) override;

private:
    InputSource* m_source = nullptr;
    bool Uncovered() const { return m_overlays.empty() && !m_coveredAtFrameStart; }

    bool m_down = false, m_held = false, m_up = false, m_back = false;
    bool m_coveredAtFrameStart = false;
    glm::vec2 m_position{0};
    std::vector<InputEvent> m_events;
    std::vector<int> m_overlays;
    int m_nextOverlay = 1;
    int m_backTakenBy = 0;
};

// Game-side reads of the current engine's input.
namespace Input {
InputSystem& System();
inline bool PointerDown() {
    return System().PointerDown();
}
inline bool PointerHeld() {
    return System().PointerHeld();
}
inline bool PointerUp() {
    return System().PointerUp();
}
inline glm::vec2 PointerPosition() {
    return System().PointerPosition();
}
inline bool BackPressed() {
    return System().BackPressed();
}
} // namespace Input

} // namespace wag
