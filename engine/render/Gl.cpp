/*
 * Defines the GL pointers declared in Gl.h and fills them through SDL, which needs a current
 * context. Load also records whether that context is GLES, and ShaderHeader picks its text from
 * that.
 */
#include "engine/render/Gl.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <cstdio>

namespace wag::gl {

#define WAG_GL_DEFINE(type, name, glname) type name = nullptr;
WAG_GL_FUNCTIONS(WAG_GL_DEFINE)
#undef WAG_GL_DEFINE

namespace {
bool s_loaded = false;
bool s_es = false;
} // namespace

bool Load(bool es) {
    bool ok = true;
#define WAG_GL_LOAD(type, name, glname)                                                                      \
    name = reinterpret_cast<type>(SDL_GL_GetProcAddress(#glname));                                           \
    if (!name) {                                                                                             \
        Log::Error("GL function missing: " #glname);                                                         \
        ok = false;                                                                                          \
    }
    // Goes through the whole table even after a miss, so the log names every absent function in
    // one run.
    WAG_GL_FUNCTIONS(WAG_GL_LOAD)
#undef WAG_GL_LOAD
    s_loaded = ok;
    s_es = es;
    return ok;
}

bool Loaded() {
    return s_loaded;
}
bool IsEs() {
    return s_es;
}

// GLSL wants #version ahead of any other code, so this text must come first in the source.
std::string ShaderHeader() {
    // highp everywhere: mediump halves the frame rate on the software renderer and shifts colours.
    return s_es ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
}

bool CheckErrors(const char* where) {
    bool clean = true;
    // GL can hold several errors, one per GetError call. The limit of 16 ends the loop if a broken
    // context keeps reporting them.
    for (int guard = 0; guard < 16; ++guard) {
        GLenum e = GetError();
        if (e == GL_NO_ERROR) break;
        char text[96];
        std::snprintf(text, sizeof text, "GL error 0x%04x at %s", unsigned(e), where);
        Log::Error(text);
        clean = false;
    }
    return clean;
}

} // namespace wag::gl
