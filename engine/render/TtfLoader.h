#pragma once
// SDL2_ttf's entry points, loaded when the first font opens instead of linked: the library brings
// freetype, harfbuzz, graphite2, glib, brotli and png, whose loading and start-up code would
// otherwise run before the window opens, and which would all sit in the global symbol scope the GL
// driver searches while it loads. Call through wag::ttf: ttf::FontHeight(font). SDL_ttf's errors
// are SDL's: read them with SDL_GetError.
#include <SDL_ttf.h>
#include <string>
#include <vector>

// The subset of SDL2_ttf the font cache and the text layout use; each name declares one pointer in
// wag::ttf.
#define WAG_TTF_FUNCTIONS(X)                                                                                 \
    X(Linked_Version)                                                                                        \
    X(Init)                                                                                                  \
    X(WasInit)                                                                                               \
    X(Quit)                                                                                                  \
    X(OpenFontIndex)                                                                                         \
    X(CloseFont)                                                                                             \
    X(SetFontStyle)                                                                                          \
    X(SizeUTF8)                                                                                              \
    X(FontHeight)                                                                                            \
    X(FontLineSkip)                                                                                          \
    X(RenderUTF8_Blended)

namespace wag::ttf {

#define WAG_TTF_DECLARE(name) extern decltype(&::TTF_##name) name;
WAG_TTF_FUNCTIONS(WAG_TTF_DECLARE)
#undef WAG_TTF_DECLARE

// Loads the library on the first call and keeps it for the rest of the process (a failure is
// retried on the next call). False with the reason in `error` when no library of major version 2
// with every function above is found. Main thread only.
bool Load(std::string& error);
bool Loaded();
// Starts loading the library on another thread, so its files are read and linked while the caller
// goes on; the next Load takes the result, waiting for it if need be. Nothing once loaded.
void LoadSoon();

// Tests: the file names tried instead of the usual ones (empty: the usual ones again), for the next
// Load while the library is not loaded.
void SetLibraryNamesForTests(std::vector<std::string> names);

} // namespace wag::ttf
