#include "engine/render/Window.h"

#include "engine/core/Log.h"
#include "engine/render/Gl.h"

#include <SDL.h>
#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace wag {

namespace {

bool HasDisplayServer() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

void SetContextAttributes(bool es) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
}

// The software renderer allocates and frees its vertex buffers on every draw call. glibc gives freed
// memory at the top of the heap back to the kernel (and big blocks straight back with munmap), so
// a busy frame could spend longer faulting fresh pages in than drawing, depending on where the heap
// happened to end. Keep freed memory for reuse instead.
void KeepFreedMemory() {
#if defined(__GLIBC__)
    static const bool once = [] {
        mallopt(M_TRIM_THRESHOLD, 64 << 20);
        mallopt(M_MMAP_THRESHOLD, 32 << 20);
        return true;
    }();
    (void)once;
#endif
}

} // namespace

std::unique_ptr<Window> Window::Create(const WindowDesc& desc) {
    // Only choose a driver when nobody else did: the environment variable still wins.
    if (!HasDisplayServer() && !std::getenv("SDL_VIDEODRIVER"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("Window: cannot start SDL video: ") + SDL_GetError());
        return nullptr;
    }

    KeepFreedMemory();
    std::unique_ptr<Window> win(new Window());
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (desc.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (desc.hidden) flags |= SDL_WINDOW_HIDDEN;

    // Desktop GL 3.3 core first, then GLES 3.0 (phones, some drivers). Same shaders either way.
    std::string failures;
    for (bool es : {false, true}) {
        if (desc.gles && !es) continue;
        SetContextAttributes(es);
        SDL_Window* w = SDL_CreateWindow(desc.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                         desc.width, desc.height, flags);
        if (!w) {
            failures += std::string(es ? " GLES 3.0 window: " : " GL 3.3 window: ") + SDL_GetError();
            continue;
        }
        SDL_GLContext ctx = SDL_GL_CreateContext(w);
        if (!ctx) {
            failures += std::string(es ? " GLES 3.0 context: " : " GL 3.3 context: ") + SDL_GetError();
            SDL_DestroyWindow(w);
            continue;
        }
        win->m_window = w;
        win->m_context = ctx;
        win->m_es = es;
        break;
    }
    if (!win->m_window) {
        Log::Error("Window: no GL context could be made:" + failures);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    if (!gl::Load(win->m_es)) {
        Log::Error("Window: GL functions could not be loaded");
        return nullptr; // the destructor releases the context and the window
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    win->m_driver = driver ? driver : "";
    win->SetVsync(desc.vsync);
    win->RefreshSize();
    const char* version = reinterpret_cast<const char*>(gl::GetString(GL_VERSION));
    const char* renderer = reinterpret_cast<const char*>(gl::GetString(GL_RENDERER));
    Log::Message(std::string("Window: ") + (version ? version : "?") + " on " + (renderer ? renderer : "?") +
                 " (" + win->m_driver + ")");
    return win;
}

Window::~Window() {
    if (m_context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_context));
    if (m_window) {
        SDL_DestroyWindow(m_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

void Window::Swap() {
    SDL_GL_SwapWindow(m_window);
}

void Window::SetVsync(bool on) {
    // Adaptive vsync first where it exists; a refusal is harmless.
    if (on) {
        if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    } else {
        SDL_GL_SetSwapInterval(0);
    }
}

void Window::HandleEvent(const SDL_Event& event) {
    if (event.type != SDL_WINDOWEVENT || event.window.windowID != SDL_GetWindowID(m_window)) return;
    switch (event.window.event) {
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
        RefreshSize();
        break;
    default:
        break;
    }
}

void Window::RefreshSize() {
    SDL_GetWindowSize(m_window, &m_size.x, &m_size.y);
    SDL_GL_GetDrawableSize(m_window, &m_drawable.x, &m_drawable.y);
}

} // namespace wag
