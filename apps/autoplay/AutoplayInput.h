#pragma once
// The window app's input while it plays by itself: the window is still polled (closing, resizing),
// but the person watching does not steer; only the autoplayer's scripted input reaches the game.
#include "engine/input/Input.h"

namespace wag {

class AutoplayInput final : public InputSource {
public:
    AutoplayInput(InputSource& window, ScriptedInput& scripted) : m_window(window), m_scripted(scripted) {}
    void Poll(std::vector<InputEvent>& out) override {
        m_dropped.clear();
        m_window.Poll(m_dropped);
        m_scripted.Poll(out);
    }

private:
    InputSource& m_window;
    ScriptedInput& m_scripted;
    std::vector<InputEvent> m_dropped;
};

} // namespace wag
