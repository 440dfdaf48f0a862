#pragma once
// Input from SDL events: the left mouse button or the first finger is the pointer, Escape or the
// Android back key is the back key. Other events (window resize, quit) go to the callbacks.
#include "engine/input/Input.h"

#include <SDL.h>

namespace wag {

class SdlInput final : public InputSource {
public:
    void Poll(std::vector<InputEvent>& out) override;
    bool QuitRequested() const { return m_quit; }
    std::function<void(const SDL_Event&)> onOtherEvent;
    // Converts window coordinates to pixels of the drawable (high-DPI windows differ).
    float pixelScale = 1;

private:
    bool m_quit = false;
    bool m_pressed = false;
};

} // namespace wag
