#pragma once
// The game window with its GL context. Portrait 9:16 by default, high-DPI aware. With no display
// server it runs on SDL's offscreen driver (real GL through EGL), so tests need no X server.
// The window does not poll events: the input module does and forwards window events here.
// Create it before anything else starts SDL's video part, so the driver choice above still applies.
#include <glm/glm.hpp>
#include <memory>
#include <string>

struct SDL_Window;
union SDL_Event;

namespace wag {

struct WindowDesc {
    int width = 540; // in screen units; the drawable may be larger on high-DPI screens
    int height = 960;
    std::string title = "Wagwell";
    bool resizable = true;
    bool hidden = false;
    bool vsync = true;
    bool gles = false; // ask for GLES 3.0 straight away, as on phones
};

class Window {
public:
    // Null (with the reason logged) when no window or no GL 3.3 / GLES 3.0 context can be made.
    static std::unique_ptr<Window> Create(const WindowDesc& desc = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Size of the framebuffer in pixels.
    glm::ivec2 DrawableSize() const { return m_drawable; }
    // Size in screen units (what mouse coordinates use).
    glm::ivec2 Size() const { return m_size; }
    bool IsEs() const { return m_es; }
    // "offscreen", "x11", "wayland", ...
    const std::string& VideoDriver() const { return m_driver; }

    void Swap();
    void SetVsync(bool on);
    // Picks up resizes and DPI changes; ignores everything else.
    void HandleEvent(const SDL_Event& event);
    SDL_Window* Handle() const { return m_window; }

private:
    Window() = default;
    void RefreshSize();

    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
    glm::ivec2 m_size{0};
    glm::ivec2 m_drawable{0};
    bool m_es = false;
    std::string m_driver;
};

} // namespace wag
