/*
 * Drains SDL's event queue into pointer and back events and routes the rest: quit becomes a flag
 * that stays set, focus and background changes go to AppFocus, and types the switch does not name
 * go to onOtherEvent. Mouse positions are multiplied by pixelScale on the way, so it has to be
 * right before Poll runs.
 */
#include "engine/input/SdlInput.h"

#include "engine/core/AppFocus.h"

namespace wag {

void SdlInput::Poll(std::vector<InputEvent>& out) {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        switch (ev.type) {
        case SDL_QUIT:
            m_quit = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (ev.button.button == SDL_BUTTON_LEFT && ev.button.which != SDL_TOUCH_MOUSEID) {
                m_pressed = true;
                out.push_back({InputEvent::PointerPress, glm::vec2(ev.button.x, ev.button.y) * pixelScale});
            }
            break;
        case SDL_MOUSEMOTION:
            if (ev.motion.which != SDL_TOUCH_MOUSEID)
                out.push_back({InputEvent::PointerMove, glm::vec2(ev.motion.x, ev.motion.y) * pixelScale});
            break;
        case SDL_MOUSEBUTTONUP:
            // A release counts only after a press reported here, so letting go of a button whose
            // press was not seen gives no stray PointerRelease.
            if (ev.button.button == SDL_BUTTON_LEFT && ev.button.which != SDL_TOUCH_MOUSEID && m_pressed) {
                m_pressed = false;
                out.push_back({InputEvent::PointerRelease, glm::vec2(ev.button.x, ev.button.y) * pixelScale});
            }
            break;
        case SDL_KEYDOWN:
            // Key repeats are dropped, so holding the key down gives one Back.
            if (!ev.key.repeat && (ev.key.keysym.sym == SDLK_ESCAPE || ev.key.keysym.sym == SDLK_AC_BACK))
                out.push_back({InputEvent::Back, {}});
            break;
        // Phones report trips to the background, desktops the window's focus; AppFocus hears each once.
        case SDL_APP_WILLENTERBACKGROUND:
            AppFocus::NotifyPause(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            AppFocus::NotifyPause(false);
            break;
        default:
            // Focus changes arrive as window events, so after AppFocus hears of them they still go
            // on to onOtherEvent.
            if (ev.type == SDL_WINDOWEVENT && ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                AppFocus::NotifyPause(true);
            else if (ev.type == SDL_WINDOWEVENT && ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                AppFocus::NotifyPause(false);
            if (onOtherEvent) onOtherEvent(ev);
        }
    }
}

} // namespace wag
